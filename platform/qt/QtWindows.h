// Cursor handles on Qt's side.
#pragma once

#include <QCursor>

#include "platform/Windows.h"

// The Qt cursor of a cursor handle.
QCursor QCursorOf(HCURSOR cursor);
// The handle of a stock shape, made at its first use and never destroyed.
HCURSOR StockCursorOfShape(Qt::CursorShape shape);
