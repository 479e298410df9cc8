// The application's start: title, help file and the windows, in the order the game needs them.
#pragma once

// Everything of the main block before the message loop. Raises whatever a window's creation raises.
void StartApplication();
