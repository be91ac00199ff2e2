// Settings file helpers (INI format, group "config").

#include "alldata.h"
#include "storelog.h"

#include <QDebug>
#include <QSettings>

// out is cleared first, so on false it is empty; a missing file or key still returns true with an
// empty out.
bool AllData::ReadSetting(const QString &file, const QString &key, QString &out)
{
    out.clear();
    if (file.isEmpty() || key.isEmpty())
        return false;
    const QSettings settings(file, QSettings::IniFormat);
    out = settings.value(QLatin1String("config/") + key).toString();
    return true;
}

bool AllData::WriteSetting(const QString &file, const QString &key, const QString &value)
{
    if (file.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QLatin1String("config/") + key, value);
    settings.sync();
    // sync() writes the file now, so a failed write, such as to an unwritable path, shows in
    // status() here rather than later.
    if (settings.status() != QSettings::NoError) {
        qCDebug(lcStore) << "AllData::WriteSetting:" << file << key << "not written, status" << settings.status();
        return false;
    }
    return true;
}
