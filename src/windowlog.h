#ifndef WINDOWLOG_H
#define WINDOWLOG_H

// "panel.window": the windows and dialogs: device frames dispatched into the
// view, connection steps, presets. Debug lines are off unless switched on the
// usual Qt way (QT_LOGGING_RULES="panel.window.debug=true").

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWindow)

#endif // WINDOWLOG_H
