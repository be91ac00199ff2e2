#!/usr/bin/env python3
"""Writes forms/windoweq.ui, the designer form of the equaliser window.

Nine band columns that differ only in a few names and one size, so the form is
described here by small tables and written out as Qt Designer XML with the
helpers of gen_mainwindow_ui.py.  The .ui file is what the build compiles; run
this script after changing the tables and commit both:

    python3 tools/gen_windoweq_ui.py            # writes forms/windoweq.ui
    python3 tools/gen_windoweq_ui.py -o FILE    # writes elsewhere
"""

import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen_mainwindow_ui import (  # noqa: E402
    CENTRED, HOVER, MAXQ, SHEET, Layout, P, Spacer, Widget, _sub, align, boolean, enum, finish, fixed,
    fixed_height, font, frame, margins, num, run_generator, sheet, size, string, rect)

# ---------------------------------------------------------------- style sheets

LIGHT = ("qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.739682, "
         "stop:0 rgba(255, 255, 255, 255), stop:0.932584 rgba(198, 198, 198, 255))")
BLUE = ("qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.796, "
        "stop:0 rgba(201, 255, 246, 255), stop:0.932584 rgba(143, 188, 255, 255))")
assert HOVER == "background-color: " + BLUE + ";"

S1 = sheet(("QFrame", ["background-color: rgb(200, 200, 200);"]))

S2 = sheet(
    ("QPushButton", ["border:1px solid rgb(120,120,120);", "background-color: " + LIGHT + ";",
                     "border-radius:2px;", "color: rgb(0, 0, 0);"]),
    ("QPushButton:hover", [HOVER]),
    ("QPushButton:pressed", ["padding-top:2px;"]),
    ("QPushButton:checked", [HOVER]),
)

S3 = sheet(
    ("QComboBox", ["border-radius:2px;", "padding: 1px 2px 1px 2px;", "border: 1px solid rgb(50,50,50);",
                   "background-color: " + LIGHT + ";"]),
    ("QComboBox:!editable", ["background-color: " + LIGHT + ";"]),
    ("QComboBox:!editable:hover, QComboBox:!editable:on", [HOVER]),
    ("QComboBox:on", ["padding-top: 3px;", "padding-left: 4px;"]),
    ("QComboBox::down-arrow:on", ["top: 1px;", "left: 1px;"]),
    ("QComboBox::drop-down", ["subcontrol-origin: padding;", "subcontrol-position: top right;", "width: 20px;",
                              "border-top-right-radius: 3px;", "border-bottom-right-radius: 3px;"]),
)

S4 = sheet(
    ("QLineEdit, QDoubleSpinBox", ["border:1px inset rgb(130,130,130);", "background-color: rgb(255, 255, 255);"]),
    ("QLineEdit:hover, QLineEdit:focus, QDoubleSpinBox:hover, QDoubleSpinBox:focus",
     ["border:1px inset rgb(123, 148, 195);"]),
)

# The list a combo box opens takes the closed box's own colours, white on dark,
# and marks the chosen row in the pale blue of the page's checked channel
# buttons, with black text. Without a rule of its own the list would take the
# light grey of the window's frame rule under the boxes' white text. The
# selection colours sit on the box, not on the list, because the rows are drawn
# as menu items of the box with the box's palette; they are plain colours,
# because a gradient does not reach those rows.
S5 = sheet(("QLineEdit, QDoubleSpinBox, QComboBox", ["background-color: rgb(46, 45, 45);",
                                                     "color: rgb(255, 255, 255);"]),
           ("QComboBox", ["selection-background-color: rgb(143, 188, 255);", "selection-color: rgb(0, 0, 0);"]),
           ("QComboBox QAbstractItemView", ["background-color: rgb(46, 45, 45);"]))

S6 = sheet(("QComboBox::down-arrow", ["width: 15px;", "image: url(:/new/prefix1/image/arrow_sans_down.png);"]))

S7 = sheet(
    ("QSlider::groove:horizontal", ["border:0px solid rgb(128, 128, 128);", "border-radius: 5px;"]),
    ("QSlider::sub-page:horizontal", ["background:  rgb(71, 136, 246);", "border-radius: 10px;", "margin-top:7px;",
                                      "margin-bottom:7px;", "margin-left:5px;"]),
    ("QSlider::add-page:horizontal", ["background: rgb(128, 128, 128);", "border: 0px solid #777;",
                                      "border-radius: 5px;", "margin-top:7px;", "margin-bottom:7px;",
                                      "margin-right:5px;"]),
    ("QSlider::handle:horizontal", ["border-image: url(:/new/prefix1/image/Slider-HLCut.png);", "width:15px;",
                                    "margin:0px 0px 0px 0px;"]),
)


def s8(n):
    return sheet(("QFrame#frame_EQ%d" % n, ["border:1px solid rgb(128, 127, 127);", "border-radius:4px;"]))


S9 = sheet(
    ("QSlider::groove:vertical", ["width: 10px;", "background:  rgb(255, 255, 255);", "border-radius:5px;",
                                  "margin: 3 0px;"]),
    ("QSlider::handle:vertical", ["height:30px;", "width:5px;", "margin: -3 -5px;",
                                  "border-image: url(:/new/prefix1/image/Fader.png);"]),
    ("QSlider::handle:vertical:focus, QSlider::handle:vertical:hover",
     ["border-image: url(:/new/prefix1/image/Fader.png);"]),
)

# A transparent background: Qt reads no alpha from rgb(), so it is rgba().
CLEAR_LABEL = "background-color: rgba(211, 211, 211, 0);"
NUMBER_LABEL = "background-color: rgb(46, 45, 45);\ncolor: rgb(255, 255, 255);"

CUT_TYPES = ["Bypass", "Bworth-12dB", "Bessel-12dB", "Lnkwtz-12dB", "Bwoth-24dB", "Bessel-24dB", "Lnkwtz-24dB"]
BAND_TYPES = ["PEQ", "LS", "HS"]

# band: (grid layout, number column, its layout, number label)
BANDS = {
    1: ("gridLayout", "widget", "verticalLayout_3", "label_18"),
    2: ("gridLayout_2", "widget_3", "verticalLayout_4", "label_26"),
    3: ("gridLayout_3", "widget_4", "verticalLayout_5", "label_21"),
    4: ("gridLayout_4", "widget_5", "verticalLayout_6", "label_25"),
    5: ("gridLayout_5", "widget_6", "verticalLayout_7", "label_24"),
    6: ("gridLayout_6", "widget_7", "verticalLayout_8", "label_19"),
    7: ("gridLayout_7", "widget_8", "verticalLayout_10", "label_20"),
    8: ("gridLayout_8", "widget_9", "verticalLayout_11", "label_22"),
    9: ("gridLayout_9", "widget_10", "verticalLayout_12", "label_23"),
}

CHANNEL_BUTTONS = [("pushButton_IN1", "INPUT A", 70), ("pushButton_IN2", "INPUT B", 70),
                   ("pushButton_IN3", "INPUT C", 70), ("pushButton_IN4", "INPUT D", 70),
                   ("pushButton_gate", "Nosie Gate", 80), None,
                   ("pushButton_OUT1", "OUTPUT 1", 70), ("pushButton_OUT2", "OUTPUT 2", 70),
                   ("pushButton_OUT3", "OUTPUT 3", 70), ("pushButton_OUT4", "OUTPUT 4", 70)]

RIGHT = "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter"

# ---------------------------------------------------------------- helpers


def named(cls, name, props=(), items=(), stretch=None):
    return Layout(cls, props, items, stretch=stretch, name=name)


def items(texts):
    def fill(e):
        for t in texts:
            _sub(_sub(_sub(e, "item"), "property", name="text"), "string", t)
    return fill


def weight_font(points):
    """A point size with normal weight, as the form states it."""
    def fill(e):
        f = _sub(e, "font")
        _sub(f, "pointsize", points)
        _sub(f, "weight", 50)
        _sub(f, "bold", "false")
    return P("font", fill)


def fdouble(name, v):
    return P(name, lambda e: _sub(e, "double", v))


def focus(kind):
    return enum("focusPolicy", "Qt::" + kind)


# ---------------------------------------------------------------- the form parts


def channel_bar():
    row = []
    for entry in CHANNEL_BUTTONS:
        if entry is None:
            row.append(Spacer(40, 20))
            continue
        name, text, width = entry
        row.append(Widget("QPushButton", name, fixed(width, 30) + [
            font(7, True), string("text", text), boolean("checkable", True)]))
    return Widget("QFrame", "frame", fixed_height(40) + [SHEET(S2)] + frame("Box", "Sunken"),
                  named("QHBoxLayout", "horizontalLayout", margins(2, 2, 2, 2), row))


def cut_column():
    def cut_row(layout_row, layout_box, caption, caption_text, label, combo, slider, value, extra_box_props):
        return named("QVBoxLayout", layout_box, [num("spacing", 1)] + extra_box_props, [
            named("QHBoxLayout", layout_row, [num("spacing", 0)], [
                Widget("QLabel", caption, [size("minimumSize", 40, 0), size("maximumSize", 40, 20),
                                           SHEET(CLEAR_LABEL), string("text", caption_text)]),
                Widget("QLabel", label, [SHEET(CLEAR_LABEL), string("text", "100Hz")]),
                Widget("QComboBox", combo, fixed(110, 20) + [font(10), focus("StrongFocus")],
                       extra=[items(CUT_TYPES)]),
            ]),
            Widget("QSlider", slider, fixed(225, 20) + [focus("WheelFocus"), SHEET(S7), num("maximum", 1000)]
                   + ([num("value", value)] if value else []) + [enum("orientation", "Qt::Horizontal")]),
        ])

    return named("QVBoxLayout", "verticalLayout_18", [num("topMargin", 10)], [
        named("QHBoxLayout", "horizontalLayout_3", [], [
            Widget("QLabel", "label_T_EQ", fixed(104, 30) + [weight_font(11), string("text", "直通开关"),
                                                             align(CENTRED)]),
            Widget("QToolButton", "toolButton_ON", fixed(50, 30) + [string("text", "开")]),
        ]),
        named("QHBoxLayout", "horizontalLayout_4", [num("topMargin", 30)], [
            Widget("QLabel", "label_T_EQ_2", fixed(104, 30) + [weight_font(11), string("text", "均衡器重置"),
                                                               align(CENTRED)]),
            Widget("QToolButton", "toolButton_Reset", fixed(50, 30) + [string("text", "重置")]),
        ]),
        Spacer(20, 40, vertical=True),
        cut_row("horizontalLayout_21", "verticalLayout_16", "label_T_HPF", "高通：", "label_LCut", "comboBox_L",
                "horizontalSlider_LCut", 20, []),
        cut_row("horizontalLayout_22", "verticalLayout_17", "label_T_LPF", "低通：", "label_HCut", "comboBox_H",
                "horizontalSlider_HCut", 0, [num("bottomMargin", 0)]),
    ])


def band_column(n):
    grid, column, column_layout, number = BANDS[n]
    q_size = fixed(60, 20) if n == 1 else [size("minimumSize", 60, 20), size("maximumSize", MAXQ, 20)]
    cells = [
        (Widget("QLineEdit", "lineEdit_EQ_DB%d" % n, fixed(60, 20) + [num("maxLength", 5), align(CENTRED)]),
         0, 0, 1, 2),
        (Widget("QWidget", column, [size("maximumSize", 16, MAXQ)],
                named("QVBoxLayout", column_layout, [num("spacing", 0)] + margins(0, 0, 0, 0), [
                    Widget("QLabel", number, fixed(15, 15) + [SHEET(NUMBER_LABEL), string("text", str(n)),
                                                              align(CENTRED)]),
                    Spacer(20, 40, vertical=True),
                ])), 1, 0),
        (Widget("CS_Slider", "horizontalSlider_DB%d" % n, [
            size("minimumSize", 40, 50), size("maximumSize", 40, 200), focus("WheelFocus"), SHEET(S9),
            num("maximum", 240), num("value", 50), enum("orientation", "Qt::Vertical"),
            enum("tickPosition", "QSlider::TicksBothSides")]), 1, 1),
        (Widget("QLineEdit", "lineEdit_EQ_Freq%d" % n, fixed(60, 20) + [align(CENTRED)]), 2, 0, 1, 2),
        (Widget("DDoubleSpinBox", "doubleSpinBox_Q%d" % n, q_size + [
            focus("StrongFocus"), num("decimals", 1), fdouble("minimum", 0.3), fdouble("maximum", 15.0),
            fdouble("singleStep", 0.1)]), 3, 0, 1, 2),
        (Widget("QComboBox", "comboBox_type%d" % n, fixed(60, 20) + [font(9), focus("StrongFocus")],
                extra=[items(BAND_TYPES)]), 4, 0, 1, 2),
    ]
    layout = named("QGridLayout", grid, margins(4, 3, 4, 6) + [num("horizontalSpacing", 0),
                                                               num("verticalSpacing", 3)], cells)
    return Widget("QFrame", "frame_EQ%d" % n, fixed(70, 250) + [SHEET(s8(n))] + frame("StyledPanel", "Raised"),
                  layout)


def band_area():
    titles = named("QVBoxLayout", "verticalLayout_14", [num("spacing", 8)] + margins(0, 4, 0, 3), [
        Widget("QLabel", "label_T_GAIN", [string("text", "Gain(dB)："), align(RIGHT)]),
        Spacer(20, 40, vertical=True),
        Widget("QLabel", "label_T_FREQ", [string("text", "Freq(Hz)："), align(RIGHT)]),
        Widget("QLabel", "label_T_Q", [string("text", "Q："), align(RIGHT)]),
        Widget("QLabel", "label_T_Type", [string("text", "Type："), align(RIGHT)]),
    ])
    return named("QHBoxLayout", "horizontalLayout_23", [num("spacing", 6), num("rightMargin", 0)],
                 [titles] + [band_column(n) for n in range(1, 10)] + [Spacer(40, 20)])


def pages():
    page_eq = Widget("QWidget", "page_EQ", [SHEET(S6)],
                     named("QHBoxLayout", "horizontalLayout_2", [num("leftMargin", 30), num("rightMargin", 0)],
                           [cut_column(), Spacer(40, 20), band_area()], stretch="3,1,3"))
    page_gate = Widget("QWidget", "page_geta", [],
                       named("QHBoxLayout", "horizontalLayout_5", [num("spacing", 0)] + margins(0, 0, 0, 0),
                             [Widget("gateWindows", "widget_geta")]))
    return Widget("QStackedWidget", "stackedWidget", [SHEET(S5), num("currentIndex", 0)],
                  extra=[lambda e: [p.emit(e) for p in (page_eq, page_gate)]])


def control_area():
    level = Widget("QFrame", "frame_5", fixed(25, 250) + [SHEET("background-color: rgb(255, 255, 255);")]
                   + frame("WinPanel", "Sunken"),
                   named("QVBoxLayout", "verticalLayout_9", [num("spacing", 0)] + margins(0, 0, 0, 0),
                         [Widget("DLevelBar", "widget_Level")]))
    eq = Widget("QFrame", "frame_EQ", [size("minimumSize", 950, 275), size("maximumSize", 1500, 275), SHEET(S4)]
                + frame("NoFrame"),
                named("QHBoxLayout", "horizontalLayout_28", margins(5, 5, 5, 5), [pages()], stretch="1"))
    return Widget("QWidget", "widget_2", fixed_height(280) + [SHEET(S3)],
                  named("QHBoxLayout", "horizontalLayout_6", [num("spacing", 0)] + margins(0, 0, 0, 0), [level, eq]))



CUSTOM = [("DPeqDrawView", "QWidget", "dpeqdrawview.h"), ("DLevelBar", "QWidget", "dlevelbar.h"),
          ("CS_Slider", "QSlider", "cs_slider.h"), ("DDoubleSpinBox", "QDoubleSpinBox", "ddoublespinbox.h"),
          ("gateWindows", "QWidget", "gatewindows.h")]


def build():
    ui = ET.Element("ui", version="4.0")
    _sub(ui, "class", "WindowEQ")
    body = named("QVBoxLayout", "verticalLayout_2", [num("spacing", 3)] + margins(3, 3, 3, 3), [
        Widget("QLabel", "label_title", fixed_height(30) + [font(14, True), string("text", "INPUT 1"),
                                                             align(CENTRED)]),
        Widget("DPeqDrawView", "ViewEQ", [size("minimumSize", 0, 200),
                                          SHEET("background-color: rgb(0, 0, 0);")]),
        channel_bar(),
        control_area(),
    ])
    window = Widget("QWidget", "WindowEQ", [rect("geometry", 0, 0, 1017, 578), string("windowTitle", "PEQ"),
                                            SHEET(S1)],
                    named("QVBoxLayout", "verticalLayout", [num("spacing", 0)] + margins(0, 0, 0, 0), [
                        Widget("QFrame", "frame_2", frame("WinPanel", "Raised"), body)]))
    window.emit(ui)
    return finish(ui, CUSTOM)


def main():
    return run_generator(build, "windoweq.ui", __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
