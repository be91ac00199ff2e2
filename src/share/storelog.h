#ifndef STORELOG_H
#define STORELOG_H

// "panel.store": frames built, data blocks and preset sections read and
// written, settings. Debug lines are off unless switched on the usual Qt way
// (QT_LOGGING_RULES="panel.store.debug=true", or a qtlogging.ini).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

#endif // STORELOG_H
