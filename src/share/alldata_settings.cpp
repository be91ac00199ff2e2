// Settings file helpers (INI format, group "config").

#include "alldata.h"

#include <QSettings>
