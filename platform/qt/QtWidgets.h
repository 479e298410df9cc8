// The Qt widgets behind our controls: the layer's Qt side, and the scenario harness, which sends its
// input to them.
#pragma once

#include <QRect>
#include <QWidget>

#include "platform/Controls.h"
#include "platform/qt/QtBridge.h"

// The control a widget shows, or nullptr.
TControl* ControlOfWidget(QWidget* w);
void BindWidget(QWidget* w, TControl* c);
// The control's rectangle in its parent's client widget, in screen pixels.
QRect WidgetRectOf(const TControl* c);
