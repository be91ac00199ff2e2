// Preset file: sections written from and applied to the parameter store.

#include "alldata.h"
#include "alldata_bytes.h"

#include <QDebug>
#include <QFile>

using namespace alldata_bytes;
