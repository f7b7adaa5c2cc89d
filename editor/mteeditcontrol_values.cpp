#include "editor/mteeditcontrol.h"

#include "config/tconfig.h"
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
#include "functions/pal/pal.h"
#include "functions/plugintools.h"
#include "runtime/ctrlview.h"
#include "runtime/lebase.h"
#include "widgets/colpickbtn.h"
#include "widgets/ctrlalign.h"
#include "widgets/ctrlposition.h"
#include "widgets/imgbtn.h"
#include "widgets/layouttools.h"
#include "widgets/popupwnd.h"
#include "widgets/qcomboboxex.h"
#include "widgets/spinner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>

namespace {

// Where the file dialogs of the form start when their option holds no path yet: the first of the data folder's
// sub-folders that exists, else the user's own folder of that kind, else the home folder. A dialog asked for a
// folder that is not there would open in the working folder instead.
QString FirstFolder(std::initializer_list<const char*> dataFolders, QStandardPaths::StandardLocation userFolder) {
    const QString data = PluginTools::GetDataPath();
    for (const char* folder : dataFolders) {
        const QString path = PluginTools::ResolvePath(data + QLatin1String(folder));
        if (QFileInfo(path).isDir())
            return path;
    }
    const QString user = QStandardPaths::writableLocation(userFolder);
    if (!user.isEmpty() && QFileInfo(user).isDir())
        return user + QLatin1Char('/');
    return QDir::homePath() + QLatin1Char('/');
}

// Pictures: "Icons/" where a data folder has it, else the shipped "Gfx/".
QString PictureFolder() {
    return FirstFolder({"Icons/", "Gfx/"}, QStandardPaths::PicturesLocation);
}

// Sounds: the data folder's "Sound/" where it has one (the shipped data has none), else the user's music.
QString SoundFolder() {
    return FirstFolder({"Sound/"}, QStandardPaths::MusicLocation);
}

// The start folder of a file or folder dialog for the option's text: where its path leads, else the pictures.
QString StartFolder(const QString& current, bool resolve) {
    if (current.isEmpty())
        return PictureFolder();
    const QString path = QFileInfo(current).absoluteFilePath();
    return resolve ? PluginTools::ResolvePath(path) : path;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Values

QVariant MTEEditControl::GetConfigValue(const QString& name) {
    QObject* w = m_widgets.value(name);
    if (!w)
        return 0;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return e->toPlainText();
    if (auto* a = qobject_cast<CtrlAlign*>(w))
        return QString::number(a->value);
    if (auto* p = qobject_cast<CtrlPosition*>(w))
        return QStringLiteral("%1,%2").arg(p->value.x()).arg(p->value.y());
    if (auto* c = qobject_cast<ColPickBtn*>(w))
        return c->GetColor();
    if (auto* s = qobject_cast<Spinner*>(w))
        return s->value;
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return int(c->checkState());
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
        return b->isChecked();
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        const DataCfg::TConfigOption* o = m_control.Config.FindOption(name);
        if ((o && o->Params.contains(QLatin1String("verbatim"))) || box->isEditable() ||
            (o && MTEEditControlParts::StoresText(*o)))
            return o && MTEEditControlParts::StoresText(*o) && box->currentIndex() >= 0 && !box->isEditable()
                       ? o->Items.value(box->currentIndex(), box->currentText())
                       : box->currentText();
        return box->currentIndex();
    }
    if (auto* g = qobject_cast<QButtonGroup*>(w))
        return g->checkedId();
    const DataCfg::TConfigOption* o = m_control.Config.FindOption(name);
    return o ? o->Value : QString();
}

void MTEEditControl::SetConfigValue(const QString& name, const QString& value) {
    QObject* w = m_widgets.value(name);
    if (!w)
        return;
    DataCfg::TConfigOption* o = m_control.Config.FindOption(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const int cursor = e->cursorPosition();
        if (value.startsWith(QLatin1String("::ins::")))
            e->insert(value.mid(7));
        else
            e->setText(value);
        e->setCursorPosition(cursor);
        if (o)
            o->Value = e->text();
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(value);
    } else if (auto* a = qobject_cast<CtrlAlign*>(w)) {
        a->value = value.toUInt();
        a->update();
    } else if (auto* p = qobject_cast<CtrlPosition*>(w)) {
        p->SetValue(value);
    } else if (auto* c = qobject_cast<ColPickBtn*>(w)) {
        c->SetColor(value);
        if (o)
            o->Value = c->GetColor();
    } else if (auto* s = qobject_cast<Spinner*>(w)) {
        s->SetValue(s->Clamp(value.toInt()));
    } else if (qobject_cast<QCheckBox*>(w) ||
               (qobject_cast<QAbstractButton*>(w) && static_cast<QAbstractButton*>(w)->isCheckable())) {
        if (o)
            o->Value = value;
    } else if (auto* box = qobject_cast<QComboBoxEx*>(w)) {
        if ((o && o->Params.contains(QLatin1String("verbatim"))) || box->isEditable())
            box->SelectText(value);
        else
            box->setCurrentIndex(value.toInt());
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        box->setCurrentIndex(value.toInt());
    } else if (o) {
        o->Value = value;
    }
}

bool MTEEditControl::HasConfigFocus(const QString& name) {
    auto* w = qobject_cast<QWidget*>(m_widgets.value(name));
    return w && w->hasFocus();
}

QString MTEEditControl::AskOpenFile(const QString& caption, const QString& start, const QString& filter) {
    if (m_openFile)
        return m_openFile(caption, start, filter);
    return QFileDialog::getOpenFileName(this, caption, start, filter);
}

QString MTEEditControl::AskFolder(const QString& caption, const QString& start) {
    if (m_openFolder)
        return m_openFolder(caption, start, QString());
    return QFileDialog::getExistingDirectory(this, caption, start, QFileDialog::ShowDirsOnly);
}

int MTEEditControl::Ask(int icon, const QString& title, const QString& text, int buttons) {
    if (m_ask)
        return m_ask(icon, title, text, buttons);
    return MsgBox(this, icon, title, text, buttons, buttons);
}

void MTEEditControl::OnDropIdx() {
    auto* box = qobject_cast<QComboBoxEx*>(sender());
    if (!box || box->currentIndex() < 0)
        return;
    const QString tag = box->itemData(box->currentIndex()).toString();
    const QString previous = box->previousEditText();
    auto restore = [box](const QString& text) {
        box->setCurrentIndex(-1);
        box->setEditText(text);
    };
    auto startFolder = [&previous](bool image) {
        if (previous.contains(QLatin1Char(':')))
            return PluginTools::ResolvePath(QFileInfo(previous).absoluteFilePath());
        return image ? PictureFolder() : SoundFolder();
    };
    if (tag == QLatin1String("imagefile") || tag == QLatin1String("soundfile")) {
        const bool image = tag == QLatin1String("imagefile");
        const QString file = AskOpenFile(image ? tr("Select Image") : tr("Select Sound"), startFolder(image),
                                         image ? tr("Image Files (*.png *.jpg *.exe *.dll *.ico)")
                                               : tr("Sound Files (*.wav *.ogg *.mp3)"));
        if (!file.isEmpty()) {
            const QString relative = PluginTools::RelativePath(file);
            QLOG_DEBUG() << "OnSelectFile:" << relative;
            restore(relative);
        } else {
            restore(previous);
        }
    } else if (tag == QLatin1String("shortcut") || tag == QLatin1String("startapp") ||
               tag == QLatin1String("openfile") || tag == QLatin1String("openurl")) {
        QString value;
        QString prefix;
        int result = 0;
        if (tag == QLatin1String("shortcut")) {
            auto* popup = new ShortcutPopup(this);
            result = RunPopup(popup);
            value = popup->GetShortcut();
            prefix = QStringLiteral("Shortcut: ");
            delete popup;
        } else if (tag == QLatin1String("openurl")) {
            auto* popup = new UrlPopup(this);
            result = RunPopup(popup);
            value = popup->GetUrl();
            prefix = QStringLiteral("Execute: ");
            delete popup;
        } else {
            auto* popup = new OpenPopup(this, tag == QLatin1String("startapp"));
            result = RunPopup(popup);
            value = popup->GetPath();
            prefix = QStringLiteral("Execute: ");
            delete popup;
        }
        restore(result == Ok && !value.isEmpty() ? prefix + value : previous);
    } else if (tag == QLatin1String("macro")) {
        QString current = previous;
        if (current.startsWith(QLatin1String("Macro:")))
            current.remove(0, 6);
        auto* popup = new MacroPopup(this, m_cfg, current.trimmed());
        const int result = RunPopup(popup);
        const QString name = popup->GetMacroName();
        delete popup;
        restore(result == Ok && !name.isEmpty() ? QStringLiteral("Macro: ") + name : previous);
    }
    OnApplyCfg();
}

void MTEEditControl::OnSpinDrop() {
    const QString name = sender() ? sender()->objectName() : QString();
    auto* spin = qobject_cast<Spinner*>(m_widgets.value(name));
    auto* box = qobject_cast<QComboBoxEx*>(m_widgets.value(name + QLatin1Char('#')));
    if (!m_control.Config.FindOption(name) || !spin || !box)
        return;
    const bool spinBlocked = spin->blockSignals(true);
    const bool boxBlocked = box->blockSignals(true);
    const int cursor = box->lineEdit() ? box->lineEdit()->cursorPosition() : 0;
    const QString suffix = spin->property("suffix").toString();
    if (sender() == spin) {
        box->SelectText(QString::number(spin->value) + suffix);
    } else {
        const QString typed = MTEEditControlParts::Digits(box->currentText());
        const int value = spin->Clamp(typed.toInt());
        spin->SetValue(value);
        box->setEditText((box->hasFocus() ? typed : QString::number(value)) + suffix);
    }
    if (box->lineEdit())
        box->lineEdit()->setCursorPosition(cursor);
    OnApplyCfg();
    spin->blockSignals(spinBlocked);
    box->blockSignals(boxBlocked);
}

QLineEdit* MTEEditControl::SenderPathField(DataCfg::TConfigOption* option) const {
    const int index = sender() ? sender()->property("optionIndex").toInt() : -1;
    const QList<DataCfg::TConfigOption>& options = m_control.Config.Options;
    if (index < 0 || index >= options.size())
        return nullptr;
    *option = options.at(index);
    return qobject_cast<QLineEdit*>(m_widgets.value(option->Name));
}

void MTEEditControl::OnSelectFile() {
    DataCfg::TConfigOption o;
    QLineEdit* edit = SenderPathField(&o);
    if (!edit)
        return;
    const QString caption = o.Items.size() > 0 ? TranslateAtName(o.Items.at(0)) : tr("Select File");
    const QString filter = o.Items.size() > 1 ? TranslateAtName(o.Items.at(1)) : tr("Any (*.*)");
    const QString file = AskOpenFile(caption, StartFolder(edit->text().trimmed(), true), filter);
    if (file.isEmpty())
        return;
    const QString relative = PluginTools::RelativePath(file);
    QLOG_DEBUG() << relative;
    edit->setText(relative);
    RunControlFunc(m_control.OnUpdate);
}

void MTEEditControl::OnSelectFolder() {
    DataCfg::TConfigOption o;
    QLineEdit* edit = SenderPathField(&o);
    if (!edit)
        return;
    const QString caption = o.Items.size() > 0 ? TranslateAtName(o.Items.at(0)) : tr("Select Folder");
    const QString folder = AskFolder(caption, StartFolder(edit->text().trimmed(), false));
    if (folder.isEmpty())
        return;
    QLOG_DEBUG() << folder;
    edit->setText(folder);
    RunControlFunc(m_control.OnUpdate);
}

void MTEEditControl::OnRecordShortcut() {
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    button->setFocus();
    button->setDown(true);
}

void MTEEditControl::OnBtnConfigClicked() {
    const QString name = sender() ? sender()->property("optionName").toString() : QString();
    DataCfg::TConfigOption* o = m_control.Config.FindOption(name);
    if (!m_widgets.contains(name) || !o)
        return;
    if (!o->OnMouseClick.isEmpty())
        RunConfigFunc(o->OnMouseClick, name);
    OnApplyCfg();
}

QString MTEEditControl::DoSelectFile(const QString& caption, const QString& filter, const QString& value) {
    const QString start = StartFolder(TranslateAtName(value).trimmed(), true);
    const QString file = AskOpenFile(TranslateAtName(caption), start, TranslateAtName(filter));
    return file.isEmpty() ? value : PluginTools::RelativePath(file);
}

QString MTEEditControl::DoSelectFolder(const QString& caption, const QString& value) {
    const QString folder = AskFolder(TranslateAtName(caption), StartFolder(TranslateAtName(value).trimmed(), false));
    return folder.isEmpty() ? value : folder;
}

QString MTEEditControl::DoShortcutPopup(const QString& value) {
    auto* popup = new ShortcutPopup(this);
    const int result = RunPopup(popup);
    const QString shortcut = popup->GetShortcut();
    delete popup;
    return result == Ok && !shortcut.isEmpty() ? shortcut : value;
}

QString MTEEditControl::DoMacroPopup(const QString& value) {
    QLOG_DEBUG() << value;
    auto* popup = new MacroPopup(this, m_cfg, value);
    const int result = RunPopup(popup);
    const QString name = popup->GetMacroName();
    delete popup;
    return result == Ok && !name.isEmpty() ? name : value;
}

QString MTEEditControl::TilingDialog(const QString& value, const QString& defaultValue) {
    auto* popup = new TilingPopup(this, value, defaultValue);
    RunPopup(popup);
    const QString tiling = popup->GetValue();
    delete popup;
    return tiling;
}

bool MTEEditControl::ValidateSize(int width, int height) {
    // The element the grid editor keeps, while its grid is shown; any other control is on no grid shown.
    const bool ok = !m_gridEdit || m_gridEdit->CanResizeEditedElement(width, height);
    if (!ok)
        PAL::PlayWarningSound(false);
    return ok;
}
