#ifndef MAINWINDOW_STYLES_H
#define MAINWINDOW_STYLES_H

// Style sheets the main window gives its strip buttons at run time (the
// equaliser page takes the two switch looks for its own switch).

#include <QString>
#include <QWidget>

namespace PanelStyle {

// Gives w the style sheet unless it has that sheet already: setting a sheet
// matches all the widget's style rules again, even when the text is the same.
inline void apply(QWidget *w, const QString &sheet)
{
    if (w->styleSheet() != sheet)
        w->setStyleSheet(sheet);
}

// Mute button of a muted channel.
inline const char *muted()
{
    return "QToolButton{border:1px solid rgb(120,120,120);border-radius:2px;color: rgb(0, 0, 0);"
           "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.824, "
           "stop:0 rgba(255, 196, 196, 255), stop:1 rgba(255, 116, 98, 255));}"
           "QToolButton:hover{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
           "stop:0.38764 rgba(255, 196, 196, 255), stop:1 rgba(255, 116, 98, 255));}"
           "QToolButton:pressed{padding-top:2px;}";
}

// Phase button: stored phase 1 (shown 0°) and 0 (shown 180°).
inline const char *phaseUp()
{
    return "QToolButton{border:none;background-color: rgba(134, 185, 223, 0);"
           "border-image: url(:/new/prefix1/image/phase_up.png);}"
           "QToolButton:hover{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.796, "
           "stop:0 rgba(201, 255, 246, 255), stop:0.932584 rgba(143, 188, 255, 255));}"
           "QToolButton:pressed{padding-top:2px;}";
}

inline const char *phaseDown()
{
    return "QToolButton{border:none;background-color: rgba(134, 185, 223, 0);"
           "border-image: url(:/new/prefix1/image/phase_down.png);}"
           "QToolButton:hover{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.796, "
           "stop:0 rgba(201, 255, 246, 255), stop:0.932584 rgba(143, 188, 255, 255));}"
           "QToolButton:pressed{padding-top:2px;}";
}

// Routing button of a routed input/output pair.
inline const char *routed()
{
    return "QToolButton{border:1px solid rgb(120,120,120);border-radius:2px;color: rgb(0, 0, 0);"
           "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.694, "
           "stop:0 rgba(255, 250, 210, 255), stop:1 rgba(255, 170, 96, 255));}"
           "QToolButton:hover{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
           "stop:0 rgba(255, 255, 255, 255), stop:1 rgba(255, 170, 96, 255));}"
           "QToolButton:pressed{padding-top:2px;}";
}

// Compressor and noise-gate switches, on and off.
inline const char *switchOn()
{
    return "QToolButton{border:1px solid rgb(120,120,120);background-color: rgb(120, 239, 118);"
           "border-radius:2px;color: rgb(0, 0, 0);}"
           "QToolButton:hover{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.796, "
           "stop:0 rgba(201, 255, 246, 255), stop:0.932584 rgba(143, 188, 255, 255));}"
           "QToolButton:pressed{padding-top:2px;}";
}

inline const char *switchOff()
{
    return "QToolButton{border:1px solid rgb(120,120,120);"
           "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.739682, "
           "stop:0 rgba(255, 255, 255, 255), stop:0.932584 rgba(198, 198, 198, 255));"
           "border-radius:2px;color: rgb(0, 0, 0);}"
           "QToolButton:hover{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.796, "
           "stop:0 rgba(201, 255, 246, 255), stop:0.932584 rgba(143, 188, 255, 255));}"
           "QToolButton:pressed{padding-top:2px;}";
}

// Compressor parameter buttons of a switched-on and a switched-off panel.
inline const char *compButtonActive()
{
    return "QPushButton{border:1px inset rgb(130,130,130);background-color: rgb(41, 40, 40);"
           "color: rgb(255, 255, 255);}"
           "QPushButton:hover{border:1px inset rgb(123, 148, 195);}"
           "QPushButton:focus{border:1px inset rgb(87, 133, 190);}"
           "QPushButton:checked{border:1px inset rgb(92, 98, 198);color: rgb(200, 103, 36);}";
}

inline const char *compButtonInactive()
{
    return "QPushButton{background-color: rgba(255, 255, 255, 0);color: rgb(129, 129, 129);}";
}

inline const char *labelActive()
{
    return "QLabel{color: rgb(0, 0, 0);}";
}

inline const char *labelInactive()
{
    return "QLabel{color: rgb(129, 129, 129);}";
}

// Link indicators of the strips.
inline const char *linkUnlit()
{
    return "QToolButton    {        border:1px solid rgb(120,120,120);        background-color: "
           "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.739682, stop:0 rgba(255, 255, 255, 255), "
           "stop:0.932584 rgba(198, 198, 198, 255));        border-radius:2px;        color: rgb(0, 0, 0);    }";
}

inline const char *linkLit()
{
    return "QToolButton    {        border:1px solid rgb(120,120,120);        background-color: "
           "rgb(120, 239, 118);        border-radius:2px;        color: rgb(0, 0, 0);    }";
}

} // namespace PanelStyle

#endif // MAINWINDOW_STYLES_H
