/*
 * Defines the panel.window logging category; its debug messages are off by default.
 */
#include "windowlog.h"

Q_LOGGING_CATEGORY(lcWindow, "panel.window", QtInfoMsg)
