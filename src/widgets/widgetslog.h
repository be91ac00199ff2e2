#ifndef WIDGETSLOG_H
#define WIDGETSLOG_H

// "panel.widgets": the painted controls. Debug lines are off unless switched
// on the usual Qt way (QT_LOGGING_RULES="panel.widgets.debug=true").

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWidgets)

#endif // WIDGETSLOG_H
