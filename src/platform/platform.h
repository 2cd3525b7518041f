#pragma once
// The platform layer: the small interfaces through which the core asks for what a desktop
// gives a program (message boxes, the clipboard, the shell, serial ports, the clock).
// The Qt program implements them with real windows; tests and quib-cli use the headless
// implementations here. Texts crossing these interfaces are Windows-1252 bytes, exactly as
// the core holds them; each implementation converts at its own edge.
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/serial_port.h"
#include "platform/shell.h"
#include "platform/ui.h"
