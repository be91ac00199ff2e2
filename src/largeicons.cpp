// Large PNG icons (the title bar's and the link page's close mark, slider
// handles named by style sheets) keep their full-size image only until it has
// been drawn once, instead of for as long as every icon that names them lives:
// one icon per widget style sheet and per form. A size asked for later decodes
// the file again. The image is decoded when the icon is made, as before, so a
// page opened later does not wait for it. The pixmaps given out are made as
// Qt's own pixmap icons make them (scaled down smoothly to fit, never up, with
// the style's pixmap for other modes), so what is drawn is the same. Small
// images keep Qt's own engine.
#define QT_STATICPLUGIN

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QIconEnginePlugin>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QtPlugin>

namespace {

// Images with more pixels than this are let go once drawn.
constexpr qint64 kLargePixels = 128 * 128;

class LargeImageIconEngine final : public QIconEngine
{
public:
    LargeImageIconEngine() = default;
    LargeImageIconEngine(const LargeImageIconEngine &other) = default;

    QIconEngine *clone() const override { return new LargeImageIconEngine(*this); }
    QString key() const override { return QStringLiteral("LargeImageIconEngine"); }

    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (fileName.isEmpty())
            return;
        if (m_materialised || size.isValid() || !m_file.isEmpty()) {
            materialise();
            m_full.addFile(fileName, size, mode, state);
            return;
        }
        QImageReader reader(fileName);
        QImage image;
        if (reader.format().isEmpty() || !reader.read(&image))
            return; // not readable: no entry, as for any icon
        m_file = fileName;
        m_source = QPixmap::fromImage(image);
        m_size = m_source.size();
        m_mode = mode;
        m_state = state;
        m_scaled.clear();
    }

    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        materialise();
        m_full.addPixmap(pixmap, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (m_materialised)
            return m_full.actualSize(size, mode, state);
        if (m_file.isEmpty())
            return QSize();
        return fitted(size);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (m_materialised)
            return m_full.pixmap(size, mode, state);
        if (m_file.isEmpty())
            return QPixmap();
        const QSize actual = fitted(size);
        const bool generated = m_mode != mode && mode != QIcon::Normal;
        const QString key = QStringLiteral("%1x%2/%3/%4")
                                .arg(actual.width())
                                .arg(actual.height())
                                .arg(generated ? int(mode) : -1)
                                .arg(generated ? QGuiApplication::palette().cacheKey() : 0);
        const auto cached = m_scaled.constFind(key);
        if (cached != m_scaled.constEnd())
            return *cached;

        QPixmap pm = m_source.isNull() ? decode() : m_source;
        m_source = QPixmap();
        if (pm.size() != actual)
            pm = pm.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (generated && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, pm, &option);
            if (!styled.isNull())
                pm = styled;
        }
        if (m_scaled.size() >= 16)
            m_scaled.clear();
        m_scaled.insert(key, pm);
        return pm;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        if (m_materialised) {
            m_full.paint(painter, rect, Qt::AlignCenter, mode, state);
            return;
        }
        const qreal ratio = QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps) && qGuiApp
                                ? qGuiApp->devicePixelRatio()
                                : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    void virtual_hook(int id, void *data) override
    {
        switch (id) {
        case AvailableSizesHook: {
            auto &arg = *reinterpret_cast<AvailableSizesArgument *>(data);
            if (m_materialised) {
                arg.sizes = m_full.availableSizes(arg.mode, arg.state);
                break;
            }
            arg.sizes.clear();
            if (!m_file.isEmpty() && arg.mode == m_mode && arg.state == m_state && !m_size.isEmpty())
                arg.sizes << m_size;
            break;
        }
        case IsNullHook:
            *reinterpret_cast<bool *>(data) = m_materialised ? m_full.isNull() : m_file.isEmpty();
            break;
        default:
            QIconEngine::virtual_hook(id, data);
            break;
        }
    }

private:
    // The image's size, made to fit within the asked size if it is larger.
    QSize fitted(const QSize &size) const
    {
        QSize actual = m_size;
        if (!actual.isNull() && (actual.width() > size.width() || actual.height() > size.height()))
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap decode() const
    {
        QImageReader reader(m_file);
        QImage image;
        return reader.read(&image) ? QPixmap::fromImage(image) : QPixmap();
    }

    // From here on the icon is held decoded by Qt's own engine.
    void materialise()
    {
        if (m_materialised)
            return;
        m_materialised = true;
        m_scaled.clear();
        if (m_file.isEmpty())
            return;
        const QPixmap pm = m_source.isNull() ? decode() : m_source;
        if (!pm.isNull())
            m_full.addPixmap(pm, m_mode, m_state);
        m_file.clear();
        m_source = QPixmap();
    }

    QString m_file;
    QPixmap m_source; // the decoded image until it is first drawn
    QSize m_size;
    QIcon::Mode m_mode = QIcon::Normal;
    QIcon::State m_state = QIcon::Off;
    QHash<QString, QPixmap> m_scaled;
    bool m_materialised = false;
    QIcon m_full;
};

} // namespace

class LargeImageIconPlugin : public QIconEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QIconEngineFactoryInterface" FILE "largeicons.json")
public:
    QIconEngine *create(const QString &fileName) override
    {
        // Qt's own engine for small images: returning none makes the icon use it.
        QImageReader reader(fileName);
        const QSize size = reader.size();
        if (reader.format() != "png" || reader.imageCount() > 1 || qint64(size.width()) * size.height() <= kLargePixels)
            return nullptr;
        return new LargeImageIconEngine;
    }
};

Q_IMPORT_PLUGIN(LargeImageIconPlugin)

#include "largeicons.moc"
