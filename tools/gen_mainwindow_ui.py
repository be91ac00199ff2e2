#!/usr/bin/env python3
"""Writes forms/mainwindow.ui, the designer form of the main window.

The form is large and regular (eight channel strips that differ in a few
sizes and names), so it is described here by compact tables and written out
as Qt Designer XML.  The .ui file is what the build compiles; run this script
after changing the tables and commit both:

    python3 tools/gen_mainwindow_ui.py            # writes forms/mainwindow.ui
    python3 tools/gen_mainwindow_ui.py -o FILE    # writes elsewhere
"""

import argparse
import os
import sys
import xml.etree.ElementTree as ET

QRC = "../resources/resources.qrc"
IMG = ":/new/prefix1/image/"
MAXQ = 16777215

# ---------------------------------------------------------------- style sheets

HOVER = ("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.796, "
         "stop:0 rgba(201, 255, 246, 255), stop:0.932584 rgba(143, 188, 255, 255));")


def sheet(*rules):
    """rules: (selector, [declarations]) -> style sheet text."""
    out = []
    for sel, decls in rules:
        out.append(sel + "{\n" + "".join(d + "\n" for d in decls) + "}")
    return "\n".join(out)


WINDOW_SHEET = sheet(
    ("QWidget", ["color: rgb(0, 0, 0);"]),
    ("QMenu::item", ["padding: 2px 25px 2px 20px;", "border: 1px solid transparent;"]),
    ("QMenu::item:!enabled", ["color:rgb(80,80,80);"]),
    ("QMenu::item:selected", ["background-color: rgb(99, 154, 255);", "color:rgb(200,200,200);"]),
    ("QMenu::separator", ["height: 2px;", "background: lightblue;", "margin-left: 10px;",
                          "margin-right: 5px;"]),
    ("QMenu::indicator", ["width: 13px;", "height: 13px;"]),
)

FRAME_SHEET = sheet(
    ("QFrame", ["background-color: rgb(200, 200, 200);"]),
    ("QToolButton", [
        "border:1px solid rgb(120,120,120);",
        "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.739682, "
        "stop:0 rgba(255, 255, 255, 255), stop:0.932584 rgba(198, 198, 198, 255));",
        "border-radius:2px;",
        "color: rgb(0, 0, 0);"]),
    ("QToolButton:hover", [HOVER]),
    ("QToolButton:pressed", ["padding-top:2px;"]),
)

TITLE_BUTTON_SHEET = sheet(
    ("QPushButton", ["border:1px solid rgb(120,120,120);", "border-radius:2px;"]),
    ("QPushButton:hover", [HOVER]),
    ("QPushButton:pressed", ["padding-top:2px;"]),
)

# The separator before the last 0 is the full-width comma U+FF0C, as the
# tool bar has always carried it (the declaration is therefore ignored).
TOOLBAR_SHEET = sheet(
    ("QToolButton", ["border:0px;", "background-color: rgb(255, 255, 255\uff0c0);"]),
    ("QToolButton:hover", [HOVER]),
)

MENU_BUTTON_SHEET = sheet(("QToolButton:pressed", [HOVER, "padding-top:2px;"])) + \
    "\nQToolButton::menu-indicator{image:None;}"

VALUE_LABEL_SHEET = "background-color: rgb(255, 255, 255);\ncolor: rgb(0, 0, 0);"
LEVEL_FRAME_SHEET = "background-color: rgb(255, 255, 255);"
WHITE_TEXT_SHEET = "color: rgb(255, 255, 255);"
GREEN_SHEET = "image: url(:/new/prefix1/image/green.png);"

_OUT_COMMON_HOVER = ("QPushButton:hover", ["border:1px inset rgb(123, 148, 195);"])
_OUT_COMMON_FOCUS = ("QPushButton:focus", ["border:1px inset rgb(87, 133, 190);"])
OUTPUT1_SHEET = sheet(
    ("QPushButton", ["border:1px inset rgb(130,130,130);", "background-color: rgb(41, 40, 40);",
                     "color: rgb(255, 255, 255);"]),
    _OUT_COMMON_HOVER, _OUT_COMMON_FOCUS,
    ("QPushButton:checked", ["border:1px inset  rgb(92, 98, 198);", "color: rgb(200, 103, 36);"]),
)
OUTPUT_SHEET = sheet(
    ("QPushButton", ["border:1px inset rgb(130,130,130);", "background-color: rgb(255, 255, 255);"]),
    _OUT_COMMON_HOVER, _OUT_COMMON_FOCUS,
    ("QPushButton:checked", ["border:1px inset  rgb(92, 98, 198);",
                             "background-color: rgb(134, 185, 223);"]),
)

CHART_SHEET = sheet(("QFrame", ["background-color: rgb(190, 190, 190);"]))

COMP_SLIDER_SHEET = sheet(
    ("QSlider::groove:vertical", ["width: 4px;", "background: rgb(0,0,0);", "border-radius:2px;",
                                  "margin: 10 0px;"]),
    ("QSlider::handle:vertical", ["height:15px;", "width:15px;", "margin: -10 -11px;",
                                  "image: url(:/new/prefix1/image/slider.png);"]),
    ("QSlider::handle:vertical:focus", ["image: url(:/new/prefix1/image/slider.png);"]),
    ("QSlider::handle:vertical:hover", ["image: url(:/new/prefix1/image/slider.png);"]),
)

# ---------------------------------------------------------------- XML helpers


def _sub(parent, tag, text=None, **attrs):
    e = ET.SubElement(parent, tag, {k: str(v) for k, v in attrs.items()})
    if text is not None:
        e.text = str(text)
    return e


class P:
    """A property: name plus a function that fills the <property> element."""

    def __init__(self, name, fill, stdset=True):
        self.name, self.fill, self.stdset = name, fill, stdset

    def emit(self, parent):
        attrs = {"name": self.name}
        if not self.stdset:
            attrs["stdset"] = "0"
        e = _sub(parent, "property", **attrs)
        self.fill(e)


def num(name, v):
    return P(name, lambda e: _sub(e, "number", v))


def boolean(name, v):
    return P(name, lambda e: _sub(e, "bool", "true" if v else "false"))


def string(name, s, notr=False):
    def fill(e):
        attrs = {"notr": "true"} if notr else {}
        if s == "":
            _sub(e, "string", **attrs)
        else:
            _sub(e, "string", s, **attrs)
    return P(name, fill)


def enum(name, v):
    return P(name, lambda e: _sub(e, "enum", v))


def qset(name, v):
    return P(name, lambda e: _sub(e, "set", v))


def size(name, w, h):
    def fill(e):
        s = _sub(e, "size")
        _sub(s, "width", w)
        _sub(s, "height", h)
    return P(name, fill)


def rect(name, x, y, w, h):
    def fill(e):
        r = _sub(e, "rect")
        for tag, v in (("x", x), ("y", y), ("width", w), ("height", h)):
            _sub(r, tag, v)
    return P(name, fill)


def font(pointsize=None, bold=False):
    def fill(e):
        f = _sub(e, "font")
        if pointsize is not None:
            _sub(f, "pointsize", pointsize)
        if bold:
            _sub(f, "weight", 75)
            _sub(f, "bold", "true")
    return P("font", fill)


def icon(off, on=None):
    def fill(e):
        s = _sub(e, "iconset", resource=QRC)
        _sub(s, "normaloff", IMG + off)
        if on:
            _sub(s, "normalon", IMG + on)
    return P("icon", fill)


def policy(h, v, hs=0, vs=0):
    def fill(e):
        s = _sub(e, "sizepolicy", hsizetype=h, vsizetype=v)
        _sub(s, "horstretch", hs)
        _sub(s, "verstretch", vs)
    return P("sizePolicy", fill)


def fixed(w, h):
    return [size("minimumSize", w, h), size("maximumSize", w, h)]


def fixed_height(h):
    return [size("minimumSize", 0, h), size("maximumSize", MAXQ, h)]


def margins(l, t, r, b):
    return [num("leftMargin", l), num("topMargin", t), num("rightMargin", r), num("bottomMargin", b)]


def frame(shape, shadow=None, line_width=None):
    out = [enum("frameShape", "QFrame::" + shape)]
    if shadow:
        out.append(enum("frameShadow", "QFrame::" + shadow))
    if line_width is not None:
        out.append(num("lineWidth", line_width))
    return out


def align(flags):
    return qset("alignment", flags)


CENTRED = "Qt::AlignCenter"
# Style sheets are not user texts: set once by setupUi, never through the translator.
SHEET = lambda s: string("styleSheet", s, notr=True)  # noqa: E731

# ---------------------------------------------------------------- tree nodes

_counters = {}


def auto_name(base):
    n = _counters.get(base, 0)
    _counters[base] = n + 1
    return base if n == 0 else "%s_%d" % (base, n + 1)


class Widget:
    def __init__(self, cls, name, props=(), layout=None, extra=None):
        self.cls, self.name, self.props, self.layout = cls, name, list(props), layout
        self.extra = extra or []  # raw children such as combo box items

    def emit(self, parent):
        e = _sub(parent, "widget", **{"class": self.cls, "name": self.name})
        for p in self.props:
            p.emit(e)
        for fill in self.extra:
            fill(e)
        if self.layout is not None:
            self.layout.emit(e)
        return e


class Layout:
    def __init__(self, cls, props=(), items=(), stretch=None, columnstretch=None, name=None):
        base = {"QVBoxLayout": "verticalLayout", "QHBoxLayout": "horizontalLayout",
                "QGridLayout": "gridLayout"}[cls]
        self.cls, self.name = cls, name or auto_name(base)
        self.props, self.items = list(props), list(items)
        self.stretch, self.columnstretch = stretch, columnstretch

    def emit(self, parent):
        attrs = {"class": self.cls, "name": self.name}
        if self.stretch:
            attrs["stretch"] = self.stretch
        if self.columnstretch:
            attrs["columnstretch"] = self.columnstretch
        e = _sub(parent, "layout", **attrs)
        for p in self.props:
            p.emit(e)
        for it in self.items:
            if isinstance(it, tuple):  # (node, row, column[, rowspan, colspan])
                node, row, col = it[:3]
                attrs = {"row": row, "column": col}
                if len(it) > 3:
                    attrs["rowspan"], attrs["colspan"] = it[3], it[4]
                item = _sub(e, "item", **attrs)
            else:
                node = it
                item = _sub(e, "item")
            node.emit(item)
        return e


def VBox(*items, props=(), stretch=None):
    return Layout("QVBoxLayout", props, items, stretch)


def HBox(*items, props=(), stretch=None):
    return Layout("QHBoxLayout", props, items, stretch)


class Spacer:
    def __init__(self, w, h, size_type=None, vertical=False):
        self.name = auto_name("verticalSpacer" if vertical else "horizontalSpacer")
        self.w, self.h, self.size_type, self.vertical = w, h, size_type, vertical

    def emit(self, parent):
        e = _sub(parent, "spacer", name=self.name)
        enum("orientation", "Qt::Vertical" if self.vertical else "Qt::Horizontal").emit(e)
        if self.size_type:
            enum("sizeType", "QSizePolicy::" + self.size_type).emit(e)
        P("sizeHint", size("", self.w, self.h).fill, stdset=False).emit(e)
        return e


# ---------------------------------------------------------------- the form parts


def title_row():
    title_buttons = [
        Widget("QToolButton", name, fixed(30, 20) + [SHEET(TITLE_BUTTON_SHEET), string("text", ""), icon(img)])
        for name, img in (("toolButton_Min", "Min.png"), ("toolButton_Max_Norm", "Max.png"),
                          ("toolButton_Close", "Close.png"))
    ]
    widget_3 = Widget("QWidget", "widget_3", fixed(90, 20),
                      HBox(Spacer(40, 20), *title_buttons, props=[num("spacing", 0)] + margins(0, 0, 0, 5)))
    return Widget("QWidget", "widget", fixed_height(20), HBox(
        Widget("QLabel", "label_title", fixed_height(20) + [
            font(12, True), SHEET(""), enum("frameShape", "QFrame::NoFrame"),
            enum("frameShadow", "QFrame::Sunken"), string("text", "Brindle"),
            align("Qt::AlignLeading|Qt::AlignLeft|Qt::AlignTop")]),
        Widget("QLabel", "label_connectFlag", fixed_height(20) + [
            string("text", ""), boolean("scaledContents", True), boolean("wordWrap", False)]),
        Spacer(593, 20),
        widget_3,
        props=[num("spacing", 0)] + margins(0, 0, 0, 0)))


# The connect button's icon is larger than the others' 40, but no more than
# leaves the caption under it a whole line (the style puts the text below the
# icon's height + 4).
CONNECT_ICON = 42

TOOLBAR = [
    # name, width, icon, icon size, text, extra properties
    ("toolButton_home", 70, "Home2.png", 40, "主页", []),
    ("toolButton_NET", 70, "setting.png", 40, "设置", []),
    ("toolButton_connect", 70, "Disconnect.png", CONNECT_ICON, "连接", []),
    ("toolButton_Load", 70, "mode.png", 40, "调用", [SHEET(MENU_BUTTON_SHEET)]),
    ("toolButton_Save", 70, "mode.png", 40, "保存", [SHEET(MENU_BUTTON_SHEET)]),
    ("toolButton_Language", 70, ("Chinese.png", "English.png"), 40, "设置", [boolean("checkable", True)]),
    ("toolButton_Language_2", 70, "copy.png", 40, "复制", []),
    ("toolButton_LinkWindows", 70, "linkLogo.png", 40, "联调", []),
    ("toolButton_UpDate", 100, "UPDate.png", 40, "固件更新", []),
]


def tool_button(name, width, img, isz, text, extra):
    ic = icon(*img) if isinstance(img, tuple) else icon(img)
    return Widget("QToolButton", name, fixed(width, 60) + extra + [
        string("text", text), ic, size("iconSize", isz, isz),
        enum("toolButtonStyle", "Qt::ToolButtonTextUnderIcon")])


TEMP_GROUPS = [
    # group, name row, name label, text, indicator, value row, value label, name-row stretch
    ("widget_21", "widget_20", "label_8", "CH1", "label_color_CH1", "widget_22", "label_TEMP_CH1", "1,1"),
    ("widget_23", "widget_24", "label_9", "CH2", "label_color_CH2", "widget_25", "label_TEMP_CH2", "1,1"),
    ("widget_26", "widget_27", "label_10", "CH3", "label_color_CH3", "widget_28", "label_TEMP_CH3", None),
    ("widget_29", "widget_30", "label_11", "CH4", "label_color_CH4", "widget_31", "label_TEMP_CH4", None),
]


def temperature_panel():
    groups = []
    for grp, nrow, nlab, text, ind, vrow, vlab, stretch in TEMP_GROUPS:
        name_row = Widget("QWidget", nrow, [], HBox(
            Widget("QLabel", nlab, [font(bold=True), SHEET(WHITE_TEXT_SHEET), string("text", text)]),
            Widget("QLabel", ind, [size("minimumSize", 12, 12), SHEET(GREEN_SHEET), string("text", "")]),
            props=[num("spacing", 6)] + margins(0, 0, 0, 0), stretch=stretch))
        value_row = Widget("QWidget", vrow, [], HBox(
            Spacer(40, 20),
            Widget("QLabel", vlab, [font(bold=True), string("text", "39℃")]),
            Spacer(40, 20),
            props=[num("spacing", 0)] + margins(0, 0, 0, 0)))
        groups.append(Widget("QWidget", grp, [], VBox(name_row, value_row, props=[num("spacing", 0)])))
    return Widget("QWidget", "widget_32", [], HBox(*groups, props=margins(0, 0, 0, 0)))


def drive_mode_selector():
    def items(e):
        for t in ("OFF", "70V", "100V"):
            it = _sub(e, "item")
            string("text", t).emit(it)
    combo = Widget("QComboBox", "comboBox", [], extra=[items])
    return Widget("QWidget", "widget_12", [size("minimumSize", 120, 0)], VBox(
        Widget("QLabel", "label", [string("text", "扬声器驱动"), align(CENTRED)]),
        HBox(Spacer(17, 20), combo, Spacer(17, 20)),
        props=[num("spacing", 6)]))


def top_frame():
    toolbar = Widget("QWidget", "widget_2", [SHEET(TOOLBAR_SHEET)], HBox(
        *[tool_button(*t) for t in TOOLBAR],
        Spacer(537, 20, "Preferred"),
        temperature_panel(),
        Spacer(537, 20, "Preferred"),
        drive_mode_selector(),
        props=margins(0, 0, 0, 0)))
    return Widget("QFrame", "frame_main", fixed_height(90) + frame("WinPanel", "Raised", 5) + [SHEET(FRAME_SHEET)],
                  VBox(title_row(), toolbar, props=[num("spacing", 0)] + margins(5, 5, 5, 0)))


# --- channel strip building blocks


def small_buttons(names, texts):
    return [Widget("QToolButton", n, fixed(25, 25) + [string("text", t)]) for n, t in zip(names, texts)]


def mute_button(name, icon_h):
    return Widget("QToolButton", name, fixed(35, 35) + [
        font(8), string("text", "静音"), icon("Mute.png"), size("iconSize", 14, icon_h),
        enum("toolButtonStyle", "Qt::ToolButtonTextUnderIcon")])


def phase_button(name):
    return Widget("QToolButton", name, fixed(35, 35) + [string("text", "")])


def peq_button(name):
    return Widget("QToolButton", name, fixed(35, 35) + [string("text", "PEQ")])


def value_label(name, width=40):
    return Widget("QLabel", name, [size("minimumSize", width, 15), size("maximumSize", width, 20)] +
                  frame("WinPanel", "Sunken") + [SHEET(VALUE_LABEL_SHEET), string("text", ""), align(CENTRED)])


# Wide enough for the scale's 20-pixel label column left of the handle, which
# the style centres in the fader; the gain readout under it is as wide, which
# leaves "-20dB" clear of its frame.
FADER_WIDTH = 50


def gain_column(fader, label):
    return VBox(
        Widget("DSlider", fader, [size("minimumSize", FADER_WIDTH, 100), size("maximumSize", MAXQ, 100),
                                  num("maximum", 80), enum("orientation", "Qt::Vertical"),
                                  enum("tickPosition", "QSlider::TicksLeft")]),
        value_label(label, FADER_WIDTH))


def level_frame(frame_name, meter):
    return Widget("QFrame", frame_name, fixed(15, 115) + [SHEET(LEVEL_FRAME_SHEET)] + frame("WinPanel", "Sunken"),
                  VBox(Widget("DLevelBar", meter), props=[num("spacing", 0)] + margins(0, 0, 0, 0)))


INPUTS = [
    # letter, number, frame, title row, level frame, strip spacing, control spacing, routing spacing
    ("A", 1, "frame_inputA", "widget_5", "frame", 3, 2, None),
    ("B", 2, "frame_inputB", "widget_9", "frame_2", 0, None, None),
    ("C", 3, "frame_inputB_2", "widget_10", "frame_3", 3, None, 6),
    ("D", 4, "frame_inputB_3", "widget_11", "frame_4", 3, None, None),
]


def input_strip(letter, n, frame_name, title_row_name, lframe, spacing, ctl_spacing, route_spacing):
    title = Widget("QWidget", title_row_name, [], HBox(
        Widget("QLabel", "label_title" + letter, [font(10, True), string("text", "INPUT " + letter)]),
        Spacer(104, 13),
        props=[num("spacing", 0)] + margins(0, 0, 0, 0)))
    links = VBox(*small_buttons(["toolButton_IN%d_Link%s" % (n, c) for c in "ABCD"], "ABCD"),
                 props=[num("leftMargin", 6)])
    buttons = VBox(mute_button("toolButton_MUTE%d" % n, 14), phase_button("toolButton_Phaser" + letter),
                   peq_button("toolButton_PEQ%d" % n))
    if n == 1:
        buttons.items[0].props.append(string("shortcut", "1, 0"))
    route_props = ([num("spacing", route_spacing)] if route_spacing is not None else []) + [num("leftMargin", 6)]
    routes = VBox(*small_buttons(["toolButton_IN%d_SEND%d" % (n, k) for k in range(1, 5)], "1234"),
                  props=route_props)
    ctl_props = ([num("spacing", ctl_spacing)] if ctl_spacing is not None else []) + \
        [num("leftMargin", 0), num("rightMargin", 0)]
    control = HBox(links, buttons, routes, gain_column("verticalSlider_GAIN%d" % n, "label_Gain%d" % n),
                   level_frame(lframe, "widget_Level_%d" % n), props=ctl_props)
    return Widget("QFrame", frame_name, [size("minimumSize", 170, 160), SHEET("")] + frame("WinPanel", "Raised", 2),
                  VBox(title, control, props=[num("spacing", spacing)] + margins(3, 3, 0, 3)))


OUTPUTS = [
    dict(n=1, frame="frame_OUTPUT1", sheet=OUTPUT1_SHEET, title_row="widget_4", title_stretch="1,2,1",
         title_spacer=(187, 13), delay_caption="label_54", lframe="frame_5", phase="toolButton_Phaser1",
         button_stretch="1,1,1", line1="line", line2="line_2", comp_spacing=8, header_spacer=(13, 20),
         param_spacing=0, caption_spacing=3, captions=("label_58", "label_61", "label_60", "label_56"),
         limit_text=" 限副值：", button_widget="widget_16", slider_widget="widget_15", sheet_on_slider=True),
    dict(n=2, frame="frame_OUTPUT2", sheet=OUTPUT_SHEET, title_row="widget_6", title_stretch="1,2,1",
         title_spacer=(187, 18), delay_caption="label_67", lframe="frame_11", phase="toolButton_Phaser2",
         button_stretch="1,1,1", line1="line_6", line2="line_3", comp_spacing=None, header_spacer=(40, 20),
         param_spacing=3, caption_spacing=None, captions=("label_30", "label_32", "label_34", "label_36"),
         limit_text="限副值：", button_widget=None, slider_widget="widget_17", sheet_on_slider=False),
    dict(n=3, frame="frame_OUTPUT2_2", sheet=OUTPUT_SHEET, title_row="widget_7", title_stretch="1,2,1",
         title_spacer=(187, 18), delay_caption="label_68", lframe="frame_12", phase="toolButton_Phaser3",
         button_stretch="1,1,1", line1="line_7", line2="line_4", comp_spacing=None, header_spacer=(40, 20),
         param_spacing=3, caption_spacing=None, captions=("label_41", "label_38", "label_42", "label_44"),
         limit_text=" 限副值：", button_widget=None, slider_widget="widget_18", sheet_on_slider=True),
    dict(n=4, frame="frame_OUTPUT2_3", sheet=OUTPUT_SHEET, title_row="widget_8", title_stretch=None,
         title_spacer=(265, 18), delay_caption="label_69", lframe="frame_13", phase="toolButton_Phaser4",
         button_stretch=None, line1="line_8", line2="line_5", comp_spacing=6, header_spacer=(40, 20),
         param_spacing=3, caption_spacing=None, captions=("label_49", "label_46", "label_50", "label_52"),
         limit_text=" 限副值：", button_widget=None, slider_widget="widget_19", sheet_on_slider=True),
]


def vline(name):
    return Widget("QFrame", name, [size("minimumSize", 10, 0), size("maximumSize", 10, MAXQ)] +
                  frame("VLine", "Sunken", 2))


def output_strip(o):
    n = o["n"]
    title = Widget("QWidget", o["title_row"], [], HBox(
        Widget("QLabel", "label_title_%d" % n, [font(10, True), string("text", "OUTPUT %d" % n),
                                                align("Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter")]),
        Spacer(*o["title_spacer"]),
        Widget("QLabel", o["delay_caption"], [string("text", "延时(ms)"),
                                              align("Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")]),
        props=[num("spacing", 0)] + margins(0, 0, 0, 0), stretch=o["title_stretch"]))

    buttons = VBox(mute_button("toolButton_MUTE%d" % (n + 4), 16), phase_button(o["phase"]),
                   peq_button("toolButton_PEQ%d" % (n + 4)),
                   props=[num("spacing", 4), num("leftMargin", 10), num("rightMargin", 10)],
                   stretch=o["button_stretch"])
    links = VBox(*small_buttons(["toolButton_OUT%d_link%d" % (n, k) for k in range(1, 5)], "1234"),
                 props=[num("leftMargin", 6)])

    header = HBox(
        Widget("QLabel", "label_COMP_TITLE_%d" % n, [font(9, True), string("text", "压限器"), align(CENTRED)]),
        Spacer(40, 20),
        Widget("QToolButton", "toolButton_comp_sw_%d" % n, [policy("Preferred", "Preferred"), string("text", "开")]),
        Spacer(*o["header_spacer"]),
        props=[num("spacing", 5), num("leftMargin", 25)], stretch="1,1,1,2")

    cap_texts = (o["limit_text"], "   比例：", "启动时间：", "恢复时间：")
    captions = VBox(*[Widget("QLabel", name, [font(bold=True), string("text", t), align(CENTRED)])
                      for name, t in zip(o["captions"], cap_texts)],
                    props=[num("spacing", o["caption_spacing"])] if o["caption_spacing"] is not None else [])
    pbuttons = [Widget("QPushButton", "%s_%d" % (base, n), [policy("Minimum", "Expanding"), string("text", t),
                                                            boolean("checkable", True)])
                for base, t in (("pushButton_Limiter", ""), ("pushButton_rate", ""),
                                ("pushButton_StartTime", "0"), ("pushButton_release", "0"))]
    if o["button_widget"]:
        button_col = Widget("QWidget", o["button_widget"], [], VBox(
            *pbuttons, props=[num("spacing", 3)] + margins(0, 0, 0, 0), stretch="1,1,1,1"))
    else:
        button_col = VBox(*pbuttons, props=[num("spacing", 3)])
    slider_props = [size("minimumSize", 20, 100), size("maximumSize", 20, 300),
                    enum("orientation", "Qt::Vertical"), enum("tickPosition", "QSlider::NoTicks")]
    if o["sheet_on_slider"]:
        slider_props.insert(2, SHEET(COMP_SLIDER_SHEET))
    slider_box = Widget("QWidget", o["slider_widget"],
                        [] if o["sheet_on_slider"] else [SHEET(COMP_SLIDER_SHEET)],
                        Layout("QGridLayout", [num("spacing", 0)] + margins(0, 0, 0, 0),
                               [(Widget("QSlider", "verticalSlider_Comp%d" % n, slider_props), 0, 0)]))
    params = HBox(captions, button_col, slider_box,
                  props=[num("spacing", o["param_spacing"]), num("rightMargin", 0)], stretch="3,3,2")
    comp = VBox(header, params, props=[num("spacing", o["comp_spacing"])] if o["comp_spacing"] is not None else [])

    delay = VBox(
        Widget("QSlider", "verticalSlider_Delay%d" % n, [
            size("minimumSize", 40, 100), size("maximumSize", MAXQ, 100), num("maximum", 600),
            enum("orientation", "Qt::Vertical"), enum("tickPosition", "QSlider::TicksLeft")]),
        value_label("label_Delay%d" % n))

    control = HBox(level_frame(o["lframe"], "widget_Level_%d" % (n + 4)),
                   gain_column("verticalSlider_GAIN%d" % (n + 4), "label_Gain%d" % (n + 4)),
                   buttons, links, vline(o["line1"]), comp, vline(o["line2"]), delay,
                   props=[num("spacing", 6)])
    return Widget("QFrame", o["frame"], [size("minimumSize", 390, 160), SHEET(o["sheet"])] +
                  frame("WinPanel", "Raised", 2),
                  VBox(title, control, props=[num("spacing", 3)] + margins(3, 3, 3, 3)))


def chart_frame():
    return Widget("QFrame", "frame_6", [size("minimumSize", 0, 0), SHEET(CHART_SHEET)] + frame("WinPanel", "Raised", 1),
                  VBox(Widget("RelationChart", "widget_chart", [size("minimumSize", 0, 0), SHEET("")]),
                       props=[num("spacing", 0)] + margins(0, 0, 0, 0)))


def main_page():
    ins = [input_strip(*i) for i in INPUTS]
    outs = [output_strip(o) for o in OUTPUTS]
    # Creation order: input A, output 1, routing chart, input B, outputs 2 to 4, inputs C and D.
    items = [(ins[0], 0, 0), (outs[0], 0, 2), (chart_frame(), 0, 1, 4, 1), (ins[1], 1, 0),
             (outs[1], 1, 2), (outs[2], 2, 2), (outs[3], 3, 2), (ins[2], 2, 0), (ins[3], 3, 0)]
    grid = Layout("QGridLayout", [num("spacing", 0)] + margins(0, 0, 0, 0), items, columnstretch="2,3,4")
    return Widget("QWidget", "page", [], grid)


def stacked():
    page_2 = Widget("QWidget", "page_2", [], VBox(
        Widget("QFrame", "frame_14", frame("WinPanel", "Raised")),
        props=[num("spacing", 0)] + margins(0, 0, 0, 0)))
    page_link = Widget("QWidget", "page_Link", [], VBox(Widget("LinkView", "widget_Link")))
    return Widget("QStackedWidget", "stackedWidget", [SHEET(FRAME_SHEET), num("currentIndex", 0)],
                  extra=[lambda e: [p.emit(e) for p in (main_page(), page_2, page_link)]])


CUSTOM = [("DSlider", "QSlider", "dslider.h"), ("DLevelBar", "QWidget", "dlevelbar.h"),
          ("RelationChart", "QWidget", "relationchart.h"), ("LinkView", "QWidget", "linkview.h")]


def build():
    _counters.clear()
    ui = ET.Element("ui", version="4.0")
    _sub(ui, "class", "MainWindow")
    window = Widget("QWidget", "MainWindow", [
        rect("geometry", 0, 0, 1152, 790), size("minimumSize", 0, 0), size("maximumSize", MAXQ, MAXQ),
        string("windowTitle", "Form"), SHEET(WINDOW_SHEET)],
        VBox(top_frame(), stacked(), props=[num("spacing", 0)] + margins(0, 0, 0, 0)))
    window.emit(ui)
    return finish(ui, CUSTOM)


def finish(ui, custom):
    """Adds the promoted classes, the resource file and the connections; returns the XML text."""
    cw = _sub(ui, "customwidgets")
    for cls, base, header in custom:
        c = _sub(cw, "customwidget")
        _sub(c, "class", cls)
        _sub(c, "extends", base)
        _sub(c, "header", header)
    res = _sub(ui, "resources")
    _sub(res, "include", location=QRC)
    _sub(ui, "connections")
    ET.indent(ui, space=" ")
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(ui, encoding="unicode") + "\n"


def run_generator(build_form, form_file, description):
    """Command line of a form script: writes build_form() to forms/<form_file>, or to -o."""
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("-o", "--output", default=os.path.join(here, "..", "forms", form_file))
    args = ap.parse_args()
    text = build_form()
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


def main():
    return run_generator(build, "mainwindow.ui", __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
