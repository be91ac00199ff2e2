/*
 * Defines the "panel.store" logging category, showing info level and above by default.
 */
#include "storelog.h"

Q_LOGGING_CATEGORY(lcStore, "panel.store", QtInfoMsg)
