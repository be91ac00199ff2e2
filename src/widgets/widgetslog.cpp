/*
 * Defines lcWidgets; info and higher messages log unless rules enable debug.
 */
#include "widgetslog.h"

Q_LOGGING_CATEGORY(lcWidgets, "panel.widgets", QtInfoMsg)
