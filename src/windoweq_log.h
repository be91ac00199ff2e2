#ifndef WINDOWEQ_LOG_H
#define WINDOWEQ_LOG_H

// Debug lines of the equaliser page ("panel.window.eq"), off unless switched
// on the usual Qt way (QT_LOGGING_RULES or a rules file).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEqWindow)

#endif // WINDOWEQ_LOG_H
