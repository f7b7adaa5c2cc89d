#include "editor/mteeditcontrol.h"

#include "config/tconfig.h"
#include "config/tlayout.h"
#include "editor/exchangeui.h"
#include "editor/gridview.h"
#include "editor/impexppopup.h"
#include "editor/macropopup.h"
#include "editor/mtebuttonelements.h"
#include "editor/mteeditcontrolparts.h"
#include "editor/mtegridedit.h"
#include "editor/openpopup.h"
#include "editor/shortcutpopup.h"
#include "editor/tilingpopup.h"
#include "editor/urlpopup.h"
#include "foundation/droppedfile.h"
#include "foundation/logger/QsLog.h"
#include "runtime/ctrlview.h"
#include "runtime/dcconfig.h"
#include "runtime/lebase.h"
#include "widgets/colpickbtn.h"
#include "widgets/ctrlalign.h"
#include "widgets/ctrlposition.h"
#include "widgets/foldbtn.h"
#include "widgets/foldwidget.h"
#include "widgets/imgbtn.h"
#include "widgets/imgwidget.h"
#include "widgets/layouttools.h"
#include "widgets/qcomboboxex.h"
#include "widgets/qlabelex.h"
#include "widgets/qradiobuttonex.h"
#include "widgets/spinner.h"
#include "widgets/stdbtn.h"
#include "widgets/stdicnbtnnd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScriptEngine>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int RowPitch = 23;
constexpr int ValueX = 114;
constexpr int FormWidth = 314;

const QColor& HeaderColour() {
    static const QColor c(QStringLiteral("#65c3f7"));
    return c;
}
const QColor& LaterColour() {
    static const QColor c(QStringLiteral("#ffffff"));
    return c;
}
const QColor& LabelColour() {
    static const QColor c(QStringLiteral("#7f7f7f"));
    return c;
}

// "key=value;word;..." -> keys with their values; bare words map to an empty text.
QMap<QString, QString> SplitParams(const QString& params) {
    QMap<QString, QString> out;
    for (const QString& entry : params.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QStringList kv = entry.split(QLatin1Char('='));
        const QString key = kv.takeFirst().trimmed();
        if (kv.isEmpty())
            out.insert(key, QString());
        else
            out.insert(key, kv.join(QLatin1Char('=')));
    }
    return out;
}

// The number N of a layout tag "<tag=N>"; -1 when the tag is absent.
int TagNumber(const QString& layout, const QString& tag) {
    const int at = layout.indexOf(tag);
    if (at < 0)
        return -1;
    const int eq = layout.indexOf(QLatin1Char('='), at);
    const int end = layout.indexOf(QLatin1Char('>'), eq);
    if (eq < 0 || end < 0)
        return -1;
    return layout.mid(eq + 1, end - eq - 1).trimmed().toInt();
}

QString DisplayValue(const DataCfg::TConfigOption& o) {
    if (o.Value == o.ValueOrg && o.Value.startsWith(QLatin1Char('@')))
        return TranslateAtName(o.Value);
    return o.Value;
}

// The seven drop-down tags that open a parameter editor: tag word and entry text.
struct EditorTag {
    const char* word;
    const char* text;
};
const EditorTag kEditorTags[] = {
    {"imagefile", QT_TRANSLATE_NOOP("MTEEditControl", "choose file ...")},
    {"soundfile", QT_TRANSLATE_NOOP("MTEEditControl", "choose file ...")},
    {"shortcut", QT_TRANSLATE_NOOP("MTEEditControl", "Assign a shortcut ...")},
    {"startapp", QT_TRANSLATE_NOOP("MTEEditControl", "Start an application ...")},
    {"openfile", QT_TRANSLATE_NOOP("MTEEditControl", "Open any (file/document/website) ...")},
    {"openurl", QT_TRANSLATE_NOOP("MTEEditControl", "Open a website ...")},
    {"macro", QT_TRANSLATE_NOOP("MTEEditControl", "Assign a macro ...")},
};

const EditorTag* FindEditorTag(const QString& item) {
    for (const EditorTag& t : kEditorTags) {
        if (item == QLatin1Char('<') + QLatin1String(t.word) + QLatin1Char('>'))
            return &t;
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// The form

// The form's layout rules, in one place: the options stand in groups (one fold widget each, split by "<hr>"
// in an option's layout; every group after the first folds under its first title). An option with a title
// starts a row: the title on the left, its values from ValueX on; an option without one joins the open row
// until a "<br>". Values in a row stand 4 pixels apart; "<stretch=N>" and "<center>" place a value,
// "<addstretch=N>" fills the row after it.
class MTEEditControl::Form {
public:
    Form(QWidget* container, QVBoxLayout* column, int width)
        : m_container(container), m_column(column), m_width(width) {
        NewGroup();
    }

    // Opens the option's row (a new one when it has a title or none is open) and its place in it.
    void Begin(const DataCfg::TConfigOption& o) {
        m_stretch = TagNumber(o.Layout, QStringLiteral("<stretch"));
        m_align = o.Layout.contains(QLatin1String("<center>")) ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::Alignment();
        if (!o.Title.isEmpty() || !m_row) {
            ++m_rowIndex;
            if (!o.Title.isEmpty())
                AddTitle(TranslateAtName(o.Title));
            m_area = new QWidgetEx(m_fold);
            m_area->setGeometry(ValueX, m_rowIndex * RowPitch, 200, 21);
            m_row = new QHBoxLayout(m_area);
            m_row->setContentsMargins(0, 0, 0, 0);
            m_row->setSpacing(0);
            m_area->show();
            if (m_foldButton && m_rowIndex > 0)
                m_foldHasContent = true;
        }
        if (m_row->count() > 0)
            m_row->addSpacing(4);
    }
    // Where the option's value widgets live.
    QWidget* Area() const { return m_area; }
    // A value widget placed by the option's layout tags; stretch as given there, else the kind's own.
    void Add(QWidget* w, int defaultStretch) {
        m_row->addWidget(w, m_stretch >= 0 ? m_stretch : defaultStretch, m_align);
    }
    // A widget beside the value (a button, a radio choice): its own size.
    void AddBeside(QWidget* w) { m_row->addWidget(w, 0); }
    void AddGap(int pixels) { m_row->addSpacing(pixels); }
    // A value several rows high.
    void Grow(int lines) {
        m_area->resize(m_area->width(), lines * 21);
        m_rowIndex += lines - 1;
    }
    // Closes the option: what its layout asks after it.
    void End(const DataCfg::TConfigOption& o) {
        const int addStretch = TagNumber(o.Layout, QStringLiteral("<addstretch"));
        if (addStretch >= 0)
            m_row->addStretch(addStretch);
        m_fold->setFixedSize(m_width, m_rowIndex * RowPitch + 21);
        if (o.Layout.contains(QLatin1String("<hr>"))) {
            auto* line = new QFrame(m_container);
            line->setFrameShape(QFrame::HLine);
            line->setFixedSize(FormWidth, 5);
            line->setLineWidth(2);
            CloseGroup();
            m_column->addWidget(line);
            ++m_groups;
            NewGroup();
        } else if (o.Layout.contains(QLatin1String("<br>"))) {
            m_row = nullptr;
        }
    }
    void Finish() {
        if (m_rowIndex < 0)
            m_fold->hide();
        else
            CloseGroup();
    }

private:
    void NewGroup() {
        m_fold = new FoldWidget(m_container);
        m_fold->resize(m_width, 21);
        m_column->addWidget(m_fold);
        m_rowIndex = -1;
        m_row = nullptr;
        m_area = nullptr;
        m_foldButton = nullptr;
        m_foldHasContent = false;
    }
    void AddTitle(const QString& title) {
        QLabel* label;
        if (m_rowIndex == 0 && m_groups > 0) {
            m_foldButton = new FoldBtn(m_fold, title, true, -1, HeaderColour());
            m_foldButton->foldable = true;
            label = m_foldButton;
        } else {
            const bool header = m_groups == 0 || m_rowIndex == 0;
            label = new QLabelEx(m_fold, title, true, -1, header ? HeaderColour() : LaterColour());
        }
        label->setGeometry(4, m_rowIndex * RowPitch, 110, 21);
        label->show();
    }
    void CloseGroup() {
        m_fold->SetHeights(21, -1);
        if (m_foldButton)
            QObject::connect(m_foldButton, &FoldBtn::expanded, m_fold, qOverload<bool>(&FoldWidget::doexpand));
        m_fold->doexpand(!(m_foldButton && m_foldHasContent), false);
    }

    QWidget* m_container;
    QVBoxLayout* m_column;
    int m_width;
    int m_groups = 0;
    FoldWidget* m_fold = nullptr;
    int m_rowIndex = -1;
    QHBoxLayout* m_row = nullptr;
    QWidgetEx* m_area = nullptr;
    FoldBtn* m_foldButton = nullptr;
    bool m_foldHasContent = false;
    int m_stretch = -1;
    Qt::Alignment m_align;
};

void MTEEditControl::RebuildForm() {
    DataCfg::TConfig& config = m_control.Config;
    config.ExpandSubConfigs();
    RunConfigFunc(config.OnInit, QString());

    m_editLayout->setContentsMargins(4, 4, 4, 4);
    ClearLayout(m_editLayout);
    m_widgets.clear();
    m_editLayout->addSpacing(4);
    AddLayoutTexts();

    using Builder = bool (MTEEditControl::*)(const DataCfg::TConfigOption&, int, Form&);
    static const QMap<int, Builder> builders = {
        {DataCfg::CO_Label, &MTEEditControl::AddLabelOption},
        {DataCfg::CO_Text, &MTEEditControl::AddTextOption},
        {DataCfg::CO_Check, &MTEEditControl::AddCheckOption},
        {DataCfg::CO_Radio, &MTEEditControl::AddRadioOption},
        {DataCfg::CO_Drop, &MTEEditControl::AddDropOption},
        {DataCfg::CO_File, &MTEEditControl::AddPickerOption},
        {DataCfg::CO_Folder, &MTEEditControl::AddPickerOption},
        {DataCfg::CO_Shortcut, &MTEEditControl::AddPickerOption},
        {DataCfg::CO_Button, &MTEEditControl::AddButtonOption},
        {DataCfg::CO_Spinner, &MTEEditControl::AddSpinnerOption},
        {DataCfg::CO_SpinDrop, &MTEEditControl::AddSpinDropOption},
        {DataCfg::CO_Align, &MTEEditControl::AddAlignOption},
        {DataCfg::CO_Position, &MTEEditControl::AddPositionOption},
        {DataCfg::CO_ColorPicker, &MTEEditControl::AddColourOption},
    };
    Form form(m_formCont, m_editLayout, m_scaEdit->width());
    const QList<DataCfg::TConfigOption> options = config.GetOptions();
    for (int index = 0; index < options.size(); ++index) {
        const DataCfg::TConfigOption& o = options.at(index);
        if (o.IsHidden || o.Name.startsWith(QLatin1String("LE_txt/")) || o.Type == DataCfg::CO_None)
            continue;
        form.Begin(o);
        const Builder build = builders.value(o.Type, nullptr);
        // An option that could not be built leaves the row open and the group as it is.
        if (build && !(this->*build)(o, index, form))
            continue;
        form.End(o);
    }
    form.Finish();

    auto* closing = new QFrame(m_formCont);
    closing->setFixedSize(300, 22);
    m_editLayout->addWidget(closing);
    if (!config.Description.isEmpty()) {
        m_editLayout->addWidget(new QLabelEx(m_formCont, tr("Functions/description:"), true, -1, HeaderColour()));
        m_editLayout->addWidget(new QLabelEx(m_formCont));
        auto* description = new QLabelEx(m_formCont, TranslateAtName(config.Description), false, -1, LaterColour());
        description->setWordWrap(true);
        m_editLayout->addWidget(description);
    }
}

void MTEEditControl::AddLayoutTexts() {
    // Texts of layout elements that the control lets the user write.
    if (!m_preview)
        return;
    for (LEBase* element : m_preview->Elements()) {
        const DataCfg::TLayout& layout = element->Layout();
        if (layout.Config.isEmpty() || layout.Name.isEmpty())
            continue;
        auto* row = new QHBoxLayout;
        m_editLayout->addLayout(row);
        // The element's name is what scripts find it by; the control's option for its text carries the title
        // the user reads.
        const DataCfg::TConfigOption* stored = m_control.Config.FindOption(QStringLiteral("LE_txt/") + layout.Name);
        const QString title = stored && !stored->Title.isEmpty() ? stored->Title : layout.Name;
        row->addWidget(
            new QLabelEx(m_formCont, TranslateAtName(title) + QStringLiteral(": "), true, -1, HeaderColour()));
        if (layout.Config == QLatin1String("Text")) {
            // The element shows the stored text option when there is one.
            auto* edit = new QLineEdit(stored ? stored->Value : layout.Text, m_formCont);
            row->addWidget(edit);
            m_widgets.insert(QStringLiteral("LE_txt/") + layout.Name, edit);
            connect(edit, &QLineEdit::textEdited, this, &MTEEditControl::OnApplyCfg);
        }
    }
}

bool MTEEditControl::AddLabelOption(const DataCfg::TConfigOption& o, int, Form& form) {
    const bool bold = o.Layout.contains(QLatin1String("<b>"));
    form.Add(new QLabelEx(form.Area(), TranslateAtName(o.Text), bold, -1, LabelColour()), 0);
    return true;
}

bool MTEEditControl::AddTextOption(const DataCfg::TConfigOption& o, int, Form& form) {
    const QMap<QString, QString> params = SplitParams(o.Params);
    const int lines = params.contains(QStringLiteral("multiline"))
                          ? qBound(1, params.value(QStringLiteral("multiline")).toInt(), 16)
                          : 1;
    if (lines > 1) {
        auto* edit = new QTextEdit(form.Area());
        edit->setPlainText(o.Value);
        edit->setMaximumHeight(lines * 21);
        form.Grow(lines);
        form.Add(edit, 1);
        m_widgets.insert(o.Name, edit);
        connect(edit, &QTextEdit::textChanged, this, &MTEEditControl::OnApplyCfg);
        return true;
    }
    auto* edit = new QLineEdit(o.Value, form.Area());
    edit->setMaximumHeight(19);
    form.Add(edit, 1);
    m_widgets.insert(o.Name, edit);
    connect(edit, &QLineEdit::textEdited, this, &MTEEditControl::OnApplyCfg);
    return true;
}

bool MTEEditControl::AddCheckOption(const DataCfg::TConfigOption& o, int, Form& form) {
    auto* box = new QCheckBox(TranslateAtName(o.Text), form.Area());
    if (o.Value == QLatin1String("true") || o.Value == QLatin1String("2"))
        box->setCheckState(Qt::Checked);
    else if (o.Value == QLatin1String("1"))
        box->setCheckState(Qt::PartiallyChecked);
    form.Add(box, 0);
    m_widgets.insert(o.Name, box);
    connect(box, &QCheckBox::stateChanged, this, &MTEEditControl::OnApplyCfg);
    return true;
}

bool MTEEditControl::AddRadioOption(const DataCfg::TConfigOption& o, int, Form& form) {
    auto* group = new QButtonGroup(form.Area());
    group->setExclusive(true);
    for (int i = 0; i < o.Items.size(); ++i) {
        auto* radio = new QRadioButtonEx(form.Area());
        radio->setText(TranslateAtName(o.Items.at(i)));
        radio->setChecked(QString::number(i) == o.Value);
        group->addButton(radio, i);
        form.AddBeside(radio);
    }
    m_widgets.insert(o.Name, group);
    connect(group, &QButtonGroup::idClicked, this, &MTEEditControl::OnApplyCfg);
    return true;
}

bool MTEEditControl::AddDropOption(const DataCfg::TConfigOption& o, int, Form& form) {
    const QMap<QString, QString> params = SplitParams(o.Params);
    auto* box = new QComboBoxEx(form.Area());
    box->setMaximumHeight(19);
    box->setObjectName(o.Name);
    box->setInsertPolicy(QComboBox::NoInsert);
    bool editable = params.contains(QStringLiteral("editable"));
    for (const QString& item : o.Items) {
        if (item == QLatin1String("<hr>")) {
            box->insertSeparator(box->count());
        } else if (const EditorTag* tag = FindEditorTag(item)) {
            box->addItem(tr(tag->text), QLatin1String(tag->word));
            editable = true;
        } else {
            box->addItem(TranslateAtName(item));
        }
    }
    box->setEditable(editable);
    // Lists that store the entry itself (an icon name) rather than its position keep it as text.
    if (MTEEditControlParts::StoresText(o))
        box->setCurrentIndex(box->findText(TranslateAtName(o.Value)));
    else
        box->setCurrentIndex(o.Value.toInt());
    form.Add(box, 0);
    m_widgets.insert(o.Name, box);
    if (editable || params.contains(QStringLiteral("verbatim")))
        SetConfigValue(o.Name, DisplayValue(o));
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &MTEEditControl::OnDropIdx);
    connect(box, &QComboBox::editTextChanged, this, &MTEEditControl::OnApplyCfg);
    return true;
}

bool MTEEditControl::AddPickerOption(const DataCfg::TConfigOption& o, int index, Form& form) {
    // A text field with the button that fills it: a file, a folder or a recorded shortcut.
    auto* edit = new QLineEdit(o.Value, form.Area());
    edit->setMaximumHeight(19);
    form.Add(edit, 1);
    form.AddGap(2);
    auto* button = new StdBtn(form.Area(), 1);
    form.AddBeside(button);
    m_widgets.insert(o.Name, edit);
    connect(edit, &QLineEdit::textChanged, this, &MTEEditControl::OnApplyCfg);
    if (o.Type == DataCfg::CO_Shortcut) {
        button->setObjectName(QStringLiteral("ShortcutRecord"));
        button->setText(tr("Record"));
        button->setStatusTip(tr("Record Shortcut by pressing Keys"));
        button->setProperty("optionName", o.Name);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, &MTEEditControl::OnRecordShortcut);
    } else {
        const bool file = o.Type == DataCfg::CO_File;
        button->setText(file ? tr("File") : tr("Folder"));
        button->setStatusTip(file ? tr("Select File") : tr("Select Folder"));
        button->setProperty("optionIndex", index);
        connect(button, &QPushButton::clicked, this,
                file ? &MTEEditControl::OnSelectFile : &MTEEditControl::OnSelectFolder);
    }
    return true;
}

bool MTEEditControl::AddButtonOption(const DataCfg::TConfigOption& o, int, Form& form) {
    const QMap<QString, QString> params = SplitParams(o.Params);
    const QString type = params.value(QStringLiteral("type"));
    QPushButton* button = nullptr;
    if (type == QLatin1String("image")) {
        auto* b = new ImgBtn(form.Area());
        b->SetImage(params.value(QStringLiteral("image")));
        b->setCheckable(params.contains(QStringLiteral("toggle")));
        b->setChecked(o.Value == QLatin1String("1") || o.Value == QLatin1String("true"));
        button = b;
    } else if (type == QLatin1String("text")) {
        button = new StdBtn(form.Area(), 1);
        button->setText(TranslateAtName(o.Text));
    } else if (type == QLatin1String("icon")) {
        button = new StdIcnBtnND(form.Area(), params.value(QStringLiteral("icon")));
        button->setText(TranslateAtName(o.Text));
    } else {
        QLOG_WARN() << "Invalid Config Button type=" << type;
        return false;
    }
    button->setStatusTip(params.value(QStringLiteral("tooltip")));
    button->setProperty("optionName", o.Name);
    form.Add(button, 0);
    m_widgets.insert(o.Name, button);
    connect(button, &QPushButton::clicked, this, &MTEEditControl::OnBtnConfigClicked);
    return true;
}

bool MTEEditControl::AddSpinnerOption(const DataCfg::TConfigOption& o, int, Form& form) {
    auto* spin = new Spinner(form.Area());
    spin->setMaximumHeight(19);
    spin->SetSpec(SplitParams(o.Params).value(QStringLiteral("range")));
    if (!o.Value.isEmpty())
        spin->SetValue(o.Value.toInt());
    form.Add(spin, 1);
    m_widgets.insert(o.Name, spin);
    connect(spin, &Spinner::changed, this, &MTEEditControl::OnApplyCfg);
    return true;
}

bool MTEEditControl::AddSpinDropOption(const DataCfg::TConfigOption& o, int, Form& form) {
    // A spinner and a drop-down of common values that follow each other.
    const QMap<QString, QString> params = SplitParams(o.Params);
    const QString suffix = params.value(QStringLiteral("suffix"));
    auto* spin = new Spinner(form.Area());
    spin->setObjectName(o.Name);
    spin->setMaximumHeight(19);
    spin->setProperty("suffix", suffix);
    spin->SetSpec(params.value(QStringLiteral("range")));
    if (!o.Value.isEmpty())
        spin->SetValue(o.Value.toInt());
    form.Add(spin, 1);
    form.AddGap(2);
    auto* box = new QComboBoxEx(form.Area());
    box->setObjectName(o.Name);
    box->setEditable(true);
    box->numeric = params.contains(QStringLiteral("range"));
    box->setMaximumHeight(19);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    int longest = 0;
    for (const QString& item : o.Items) {
        const QString text = TranslateAtName(item) + suffix;
        box->addItem(text);
        longest = qMax(longest, text.size());
    }
    box->setMinimumContentsLength(longest + 1);
    form.Add(box, 0);
    m_widgets.insert(o.Name, spin);
    m_widgets.insert(o.Name + QLatin1Char('#'), box);
    SetConfigValue(o.Name + QLatin1Char('#'), QString::number(spin->value) + suffix);
    connect(spin, &Spinner::changed, this, &MTEEditControl::OnSpinDrop);
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &MTEEditControl::OnSpinDrop);
    connect(box, &QComboBox::editTextChanged, this, &MTEEditControl::OnSpinDrop);
    connect(box, &QComboBoxEx::focusOut, this, &MTEEditControl::OnSpinDrop);
    return true;
}

template <typename Widget, typename SetValue>
bool MTEEditControl::AddValueWidgetOption(const DataCfg::TConfigOption& o, Form& form, SetValue setValue) {
    auto* w = new Widget(form.Area());
    if (!o.Value.isEmpty())
        setValue(w, o.Value);
    form.Add(w, 1);
    m_widgets.insert(o.Name, w);
    connect(w, &Widget::changed, this, &MTEEditControl::OnApplyCfg);
    return true;
}

bool MTEEditControl::AddAlignOption(const DataCfg::TConfigOption& o, int, Form& form) {
    return AddValueWidgetOption<CtrlAlign>(o, form, [](CtrlAlign* w, const QString& v) { w->value = v.toUInt(); });
}

bool MTEEditControl::AddPositionOption(const DataCfg::TConfigOption& o, int, Form& form) {
    return AddValueWidgetOption<CtrlPosition>(o, form, [](CtrlPosition* w, const QString& v) { w->SetValue(v); });
}

bool MTEEditControl::AddColourOption(const DataCfg::TConfigOption& o, int, Form& form) {
    return AddValueWidgetOption<ColPickBtn>(o, form, [](ColPickBtn* w, const QString& v) { w->SetColor(v); });
}

void MTEEditControl::RunConfigFunc(const QString& handlers, const QString& argument) {
    if (handlers.contains(QLatin1Char(';'))) {
        for (const QString& part : handlers.split(QLatin1Char(';')))
            RunConfigFunc(part, argument);
        return;
    }
    QString name = handlers.trimmed();
    DataCfg* cfg = &m_cfg;
    if (name.isEmpty())
        return;
    if (!name.contains(QLatin1Char(':')))
        name = m_control.Set + QLatin1Char(':') + name;
    QScriptEngine* engine = cfg->GetScriptEngine(name);
    if (!engine) {
        QLOG_WARN() << "Config Function not found:" << name;
        return;
    }
    QScriptValueList args;
    QObject* control = ControlScriptObject(engine);
    args << (control ? engine->newQObject(control) : QScriptValue());
    auto* dcConfig = new DCConfig(&m_control.Config, engine);
    args << engine->newQObject(dcConfig, QScriptEngine::ScriptOwnership);
    args << QScriptValue(argument);
    cfg->ExecScriptfunc(this, name, args);
}

void MTEEditControl::RunControlFunc(const QString& handler) {
    QString name = handler.trimmed();
    DataCfg* cfg = &m_cfg;
    if (name.isEmpty())
        return;
    if (!name.contains(QLatin1Char(':')))
        name = m_control.Set + QLatin1Char(':') + name;
    QScriptEngine* engine = cfg->GetScriptEngine(name);
    if (!engine) {
        QLOG_WARN() << "Control Function not found:" << name;
        return;
    }
    QObject* control = ControlScriptObject(engine);
    cfg->ExecScriptfunc(this, name, {control ? engine->newQObject(control) : QScriptValue()});
}

void MTEEditControl::OnApplyCfg() {
    m_applyPending = true;
    if (m_applyTimer && !m_applyTimer->isActive())
        m_applyTimer->start();
}

void MTEEditControl::StoreWidgetValues(bool appendMissing) {
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        if (it.key().endsWith(QLatin1Char('#')))
            continue;
        DataCfg::TConfigOption* option = m_control.Config.FindOption(it.key());
        if (!option) {
            if (!appendMissing)
                continue;
            DataCfg::TConfigOption added;
            added.Name = it.key();
            m_control.Config.Options.append(added);
            option = m_control.Config.FindOption(it.key());
        }
        option->Value = GetConfigValue(it.key()).toString();
    }
}

void MTEEditControl::CheckApplyCfg() {
    if (!m_applyPending) {
        if (m_applyTimer)
            m_applyTimer->stop();
        return;
    }
    // A hidden editor's update timer rests: the preview's pending change is taken here instead of waiting for
    // the editor to be shown.
    if (m_preview && m_preview->IsUpdatePending() && m_updateTimer && !m_updateTimer->isActive())
        m_preview->OnCheckUpdate();
    if (!m_preview || m_preview->IsUpdatePending())
        return;
    StoreWidgetValues(true);
    RunConfigFunc(m_control.Config.OnUpdate, QString());
    StoreWidgetValues(false);
    RebuildPreview(false);
    emit ApplyCfg();
    m_applyPending = false;
    if (m_applyTimer)
        m_applyTimer->stop();
}
