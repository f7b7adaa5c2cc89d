#pragma once
// What the screenshot tests share: where their pictures go, the language they run in, the texts a widget tree
// clips or shows past its window's edge, whether a text field shows its whole text and a popup its title light, and
// what keeps a message box's text from being read whole.

#include "widgets/btnadd2grid.h"
#include "widgets/popupwnd.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextOption>
#include <QWidget>

namespace Screenshots {

// MERVEX_SCREEN_DIR when set, else the temporary folder.
inline QString Folder() {
    const QString dir = qEnvironmentVariable("MERVEX_SCREEN_DIR");
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

// The language a screenshot test shows the program in: MERVEX_SCREEN_LANGUAGE (CTest runs the review tests once
// per offered language), else the system's, as the program picks it.
inline QString Language() {
    const QString code = qEnvironmentVariable("MERVEX_SCREEN_LANGUAGE");
    return code.isEmpty() ? QLocale::system().name().left(2) : code;
}

// Saves the picture as <name>.png in Folder() (<name>_<code>.png in another language than English) and says where.
inline bool SavePicture(const QPixmap& picture, const QString& name) {
    const QString suffix = Language() == QLatin1String("en") ? QString() : QLatin1Char('_') + Language();
    const QString path = Folder() + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
    const bool ok = picture.save(path, "PNG");
    qInfo().noquote() << "screenshot:" << path;
    return ok;
}

// Saves a grab of the widget as SavePicture does.
inline bool Save(QWidget* w, const QString& name) {
    return SavePicture(w->grab(), name);
}

// Saves the screen as the display shows it, the windows as they lie over each other, as SavePicture does.
inline bool SaveScreen(const QString& name) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && SavePicture(screen->grabWindow(0), name);
}

// The rectangle a label lays its text out in: its contents less its margin and indent, as the label takes them.
inline QRect TextRoom(const QLabel* l) {
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth())
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
    if (indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    return room;
}

// Why a label's text does not fit the room it has ("width", "height"), empty when it fits. Rich text is laid out
// as the label lays it out (a document in the label's font, wrapped at the room's width when the label wraps);
// plain text is measured line by line, or wrapped at the room's width when the label wraps.
inline QString LabelOverflow(const QLabel* l) {
    const QRect room = TextRoom(l);
    QSizeF needed;
    const bool rich =
        l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        QTextOption option = doc.defaultTextOption();
        option.setWrapMode(l->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
        doc.setDefaultTextOption(option);
        doc.setHtml(l->text());
        doc.setTextWidth(room.width());
        needed = QSizeF(doc.idealWidth(), doc.size().height());
    } else {
        const QFontMetrics fm(l->font());
        if (l->wordWrap()) {
            needed = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, l->text()).size();
        } else {
            for (const QString& line : l->text().split(QLatin1Char('\n')))
                needed.setWidth(qMax<qreal>(needed.width(), fm.horizontalAdvance(line)));
            needed.setHeight(l->text().count(QLatin1Char('\n')) * fm.lineSpacing() + fm.height());
        }
    }
    // Half a pixel of a fractional advance draws nothing.
    if (needed.width() > room.width() + 0.5)
        return QStringLiteral("width");
    if (needed.height() > room.height() + 0.5)
        return QStringLiteral("height");
    return QString();
}

// Visible texts wider (any of their lines) or taller than the room their widget gives them (labels' rich and
// wrapped texts included), and visible buttons that reach past the edge of their window, where a longer text
// beside them pushed them.
inline QStringList ClippedTexts(QWidget* top) {
    QStringList clipped;
    for (QAbstractButton* w : top->findChildren<QAbstractButton*>()) {
        if (!w->isVisibleTo(top))
            continue;
        // What lies in a scroll area moves into view with it.
        bool scrolled = false;
        for (QWidget* p = w->parentWidget(); p && !p->isWindow() && !scrolled; p = p->parentWidget())
            scrolled = qobject_cast<QAbstractScrollArea*>(p) != nullptr;
        const QRect inWindow(w->mapTo(w->window(), QPoint(0, 0)), w->size());
        if (!scrolled && !w->window()->rect().contains(inWindow))
            clipped << w->objectName() + QStringLiteral(" (past the window's edge)");
    }
    for (QLabel* l : top->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(top) || l->text().isEmpty())
            continue;
        const QString overflow = LabelOverflow(l);
        if (!overflow.isEmpty())
            clipped << l->objectName() + QStringLiteral(" (") + overflow + QStringLiteral("): ") + l->text();
    }
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(top) || b->text().isEmpty())
            continue;
        // A check box's text starts after its box; a push button the style draws lays its text out inside its
        // padding (the room left beside a picture of its style sheet's).
        int room = qobject_cast<QCheckBox*>(b) ? b->width() - 20 : b->width();
        if (b->metaObject() == &QPushButton::staticMetaObject) {
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
        }
        for (const QString& line : b->text().split(QLatin1Char('\n')))
            if (QFontMetrics(b->font()).horizontalAdvance(line) > room)
                clipped << b->objectName() + QStringLiteral(": ") + line;
    }
    // The add-to-grid button draws its two lines itself: a small first line, a large second one, beside its icon.
    for (BtnAdd2Grid* b : top->findChildren<BtnAdd2Grid*>()) {
        if (!b->isVisibleTo(top) || b->twoLineText.isEmpty())
            continue;
        QFont f = b->font();
        f.setPixelSize(10);
        for (const QString& line : b->twoLineText.split(QLatin1Char('\n'))) {
            if (QFontMetrics(f).horizontalAdvance(line) > b->width() - 32)
                clipped << b->objectName() + QStringLiteral(": ") + line;
            f.setPixelSize(20);
        }
    }
    return clipped;
}

// Whether a line edit shows its whole text: the text fits between its frame, padding and margins.
inline bool ShowsWholeText(QLineEdit* e) {
    QStyleOptionFrame option;
    option.initFrom(e);
    option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
    const QMargins margins = e->textMargins();
    // The edit keeps two pixels on either side of its text.
    const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e).width() - margins.left() -
                     margins.right() - 4;
    return e->fontMetrics().horizontalAdvance(e->text()) <= room;
}

// Whether a popup's title reads light on its dark header: the title band holds a clear run of bright pixels.
inline bool TitleIsLight(PopupWnd* popup) {
    const QImage shot = popup->grab(QRect(34, 4, popup->width() - 68, 28)).toImage();
    int bright = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            bright += 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p) > 170 ? 1 : 0;
        }
    return bright >= 20;
}

// What keeps the box's message from being read whole, empty when nothing: it is laid out as the box lays it out
// (its message font, wrapped at words in the room beside the icon) and must fit that room.
inline QString MessageFault(PopupWnd* box) {
    QFont font(QStringLiteral("Arial"), 11, QFont::Bold);
    font.setPixelSize(12);
    const int room = box->width() - 96;
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(0, 0, room, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, box->text);
    QStringList faults;
    if (needed.width() > room)
        faults << QStringLiteral("the message is %1 px wide in %2 px").arg(needed.width()).arg(room);
    if (needed.height() > box->textHeight)
        faults << QStringLiteral("the message is %1 px high in %2 px").arg(needed.height()).arg(box->textHeight);
    const QStringList clipped = ClippedTexts(box);
    if (!clipped.isEmpty())
        faults << clipped;
    if (!TitleIsLight(box))
        faults << QStringLiteral("the title is dark");
    return faults.join(QStringLiteral("; "));
}

} // namespace Screenshots
