#include "editor/gridview.h"

#include "editor/gridviewglobal.h"
#include "editor/igrideditor.h"
#include "foundation/logger/QsLog.h"
#include "foundation/profiler.h"
#include "runtime/ctrlview.h"
#include "runtime/dcgrid.h"
#include "widgets/imgwidget.h"

#include <QScriptEngine>
#include <QTimer>

#include <chrono>

GridView::GridView(DataCfg& cfg, QWidget* parent, IGridEditor* editor)
    : GridCont(cfg, parent), m_editor(editor), m_dcTarget(this) {
    SetClock(Clock());
}

void GridView::SetClock(Clock clock) {
    m_clock = clock ? std::move(clock) : Clock([] {
        return qint64(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    });
}

GridView::~GridView() {
    // The views run their scripts against this canvas until they are gone.
    DeleteViews();
    m_info.clear();
    // The script objects refer to this canvas; they go before it does.
    qDeleteAll(m_scriptObjects);
    m_scriptObjects.clear();
}

QSize GridView::CanvasSize(int rows) const {
    return QSize(int(Columns * CellSize * m_scale), int(rows * CellSize * m_scale));
}

QPoint GridView::CellPos(int column, int row) const {
    return QPoint(int(column * CellSize * m_scale), int(row * CellSize * m_scale));
}

bool GridView::CellOnGrid(int column, int row) {
    return column >= 0 && column < Columns && row >= 0 && row < MaxRows;
}

int GridView::InstanceId(CtrlView* view) {
    return view ? view->Control().id : -1;
}

// ---------------------------------------------------------------------------------------------------------
// Set-up

void GridView::InitDeck() {
    PROFILE_SCOPE("GridView::InitDeck");
    if (m_editor) {
        m_scale = m_editor->GetScale();
        delete m_deck;
        m_deck = new ImgWidget(this, m_editor->LoadScaledGfx(QStringLiteral("DeckBG")));
        m_deck->lower();
        m_deck->show();
    }
    // A reload of the editor runs this again: one timer is enough.
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        // Set for the step it is due at: a coarse timer could wake a step early.
        m_timer->setTimerType(Qt::PreciseTimer);
        connect(m_timer, &QTimer::timeout, this, &GridView::OnTimer);
    }
    // A phone's view ticks at once; the editor's canvas only while it is shown (see showEvent).
    if (m_editor && !isVisible()) {
        m_timer->stop();
        m_stepping = false;
        if (!m_hiddenSince.isValid())
            m_hiddenSince.start();
    } else {
        ScheduleSteps(1);
    }
    setEnabled(true);
}

void GridView::ClearScriptObjects() {
    for (DCGrid* dc : qAsConst(m_scriptObjects))
        dc->deleteLater();
    m_scriptObjects.clear();
}

void GridView::SetGrid(const NetGrid& grid) {
    if (!grid.IsFound()) {
        SetGrid(DataCfg::TGrid());
        return;
    }
    SetGrid(Cfg().FindGrid(grid.key.isEmpty() ? grid.name : grid.key));
}

namespace {

// A cell's key in the maps that carry ids and selections across a relayout.
int CellKey(int column, int row) {
    return (row << 16) | (column & 0xFFFF);
}

// The control an element of the grid shows: the configuration's control with the element's skin, parameters
// and option values over it, and the id given.
DataCfg::TControl ElementControl(DataCfg::TControl c, const DataCfg::TGridElem& e, const int* keptId) {
    if (keptId)
        c.id = *keptId;
    else
        c.NewId();
    if (e.SkinIdx != -1)
        c.SkinIdx = e.SkinIdx;
    c.ExtParams = MergeVariantMaps(c.ExtParams, e.ExtParams, QStringList());
    for (auto it = e.Config.cbegin(); it != e.Config.cend(); ++it) {
        DataCfg::TConfigOption* option = c.Config.FindOption(it.key());
        if (!option) {
            DataCfg::TConfigOption added;
            added.Name = it.key();
            c.Config.Options.append(added);
            option = &c.Config.Options.last();
        }
        option->Value = it.value().toString();
    }
    return c;
}

} // namespace

void GridView::ClearGrid() {
    ClearScriptObjects();
    m_pressed = nullptr;
    m_gridId = -1;

    m_info.clear();
    DeleteViews();
    qDeleteAll(m_emptyCells);
    m_emptyCells.clear();
    m_missingCtrlCells.clear();
    // Nothing placed, nothing ticks; the next view placed starts the steps again.
    ScheduleSteps(1);
}

CtrlView* GridView::AddElementView(int element, const DataCfg::TControl& c, bool selected) {
    const DataCfg::TGridElem& e = m_grid.Elements.at(element);
    const int left = e.Position.x();
    const int top = e.Position.y();
    auto* view = new CtrlView(this);
    view->setObjectName(QStringLiteral("CtrlView%1").arg(element));
    view->hide();
    view->SetScale(m_scale);
    view->move(CellPos(left, top));
    view->SetGridPos(left, top);
    if (!m_grid.Custom)
        view->SetInteractionButtons(Qt::LeftButton | Qt::RightButton);
    if (m_editor && m_grid.Custom)
        view->installEventFilter(this);
    ViewInfo info;
    info.element = element;
    info.resetName = e.ResetName;
    info.selected = selected;
    m_info.insert(view, info);
    AppendView(view);
    // The view takes its own copy again when it is bound.
    view->Control() = c;
    return view;
}

void GridView::SetGrid(const DataCfg::TGrid& g) {
    PROFILE_SCOPE("GridView::SetGrid");
    const bool sameGrid = g.Name == m_grid.Name;

    // Instance ids stay with their cell across a relayout; selections only within the same grid.
    QHash<int, int> idByCell;
    QSet<int> selectedCells;
    for (CtrlView* v : Views()) {
        const int key = CellKey(v->GetGridX(), v->GetGridY());
        idByCell.insert(key, InstanceId(v));
        if (sameGrid && IsSelected(v))
            selectedCells.insert(key);
    }

    ClearGrid();
    m_grid = g;
    if (m_grid.Name.isEmpty())
        return;
    // The editor knows an element by its record id: one that has none (a record made in code), or shares one, takes
    // a fresh id in the canvas's copy.
    QSet<qint32> elementIds;
    for (DataCfg::TGridElem& e : m_grid.Elements) {
        if (e.id < 0 || elementIds.contains(e.id))
            e.NewId();
        elementIds.insert(e.id);
    }

    m_gridId = m_grid.id;
    int rows = qBound(MinRows, m_grid.Height, MaxGridRows);

    if (m_editor && m_grid.Custom)
        MakeEmptyCells();

    for (int i = 0; i < m_grid.Elements.size(); ++i) {
        const DataCfg::TGridElem& e = m_grid.Elements.at(i);
        const DataCfg::TControl found = Cfg().FindControl(e.Control);
        const int left = e.Position.x();
        const int top = e.Position.y();
        if (found.Name.isEmpty()) {
            QLOG_WARN() << "Can't find Control:" << e.Control;
            if (CellOnGrid(left, top))
                m_missingCtrlCells << QPoint(left, top);
            continue;
        }
        if (!CellOnGrid(left, top)) {
            QLOG_WARN() << "control outside the grid:" << e.Control << left << top;
            continue;
        }
        const int key = CellKey(left, top);
        const auto kept = idByCell.constFind(key);
        const DataCfg::TControl c = ElementControl(found, e, kept != idByCell.cend() ? &kept.value() : nullptr);
        rows = qMax(rows, top + qBound(0, c.Size.height(), CtrlView::MaxCells));
        AddElementView(i, c, selectedCells.contains(key));
    }

    const QList<CtrlView*> views = Views();
    for (CtrlView* v : views) {
        v->show();
        const DataCfg::TControl c = v->Control();
        v->Init(c);
        // A selection that survives the relayout keeps its frame: Delete acts on what looks selected.
        if (m_editor && IsSelected(v))
            ShowSelector(v, 1.0);
    }

    if (m_editor)
        UpdateDeckBackground(rows);

    m_grid.Height = rows;
    resize(CanvasSize(rows));
    setAcceptDrops(true);
    ExecGridFunc(m_grid.OnInit);
}

void GridView::MakeEmptyCells() {
    const QImage empty = m_editor->LoadScaledGfx(QStringLiteral("ControlEmpty"));
    const QImage divider = m_editor->LoadScaledGfx(QStringLiteral("DividerBar"));
    // Ten rows of empty cells whatever the row count: the editor shows that many.
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < Columns; ++column) {
            auto* cell = new ImgWidget(this, empty);
            cell->move(CellPos(column, row));
            cell->SetOpacity(0.5, 0);
            cell->setObjectName(QStringLiteral("ImgEmpty%1,%2").arg(column).arg(row));
            connect(cell, &QWidgetEx::OnMouseEnter, this, &GridView::OnEnterAnim);
            connect(cell, &QWidgetEx::OnMouseLeave, this, &GridView::OnEnterLeave);
            cell->installEventFilter(this);
            cell->show();
            m_emptyCells << cell;
        }
    }
    auto* bar = new ImgWidget(this, divider);
    bar->move(CellPos(0, 5));
    bar->show();
    m_emptyCells << bar;
}

void GridView::UpdateDeckBackground(int rows) {
    const QImage image = m_editor->AppSkin().GetDeckBG(m_grid.Background, 320, qMax(rows, 1) * 80);
    if (m_deck && m_deck->image() == image)
        return;
    delete m_deck;
    m_deck = new ImgWidget(this, image);
    m_deck->lower();
    m_deck->show();
    m_deck->update();
}

void GridView::StoreGrid() {
    PROFILE_SCOPE("GridView::StoreGrid");
    if (!m_grid.Custom)
        return;
    for (DataCfg::TGrid& g : Cfg().Grids()) {
        if (g.Custom && g.Name == m_grid.Name)
            g = m_grid;
    }
    m_modified = true;
}

void GridView::UpdateRows() {
    int rows = 5;
    for (CtrlView* v : Views())
        rows = qMax(rows, v->GetGridY() + v->GetGridH());
    m_grid.Height = rows;
    resize(CanvasSize(rows));
}

// ---------------------------------------------------------------------------------------------------------
// Scripts

DCGrid* GridView::GetDCGridObject(QScriptEngine* engine) {
    PROFILE_SCOPE("GridView::GetDCGrid");
    if (!engine)
        return nullptr;
    DCGrid* dc = m_scriptObjects.value(engine);
    if (!dc) {
        dc = new DCGrid(&m_dcTarget, engine, this);
        m_scriptObjects.insert(engine, dc);
    }
    return dc;
}

QObject* GridView::GetDCGrid(QScriptEngine* engine) {
    return GetDCGridObject(engine);
}

void GridView::ExecGridFunc(const QString& name) {
    PROFILE_SCOPE("GridView::ExecGridFunc");
    if (name.isEmpty())
        return;
    const QString full = name.contains(QLatin1Char(':')) ? name : m_grid.Set + QLatin1Char(':') + name;
    QScriptEngine* engine = Cfg().GetScriptEngine(full);
    if (!engine) {
        QLOG_DEBUG() << "Grid Function not found:" << full;
        return;
    }
    DCGrid* dc = GetDCGridObject(engine);
    Cfg().ExecScriptfunc(this, full, QScriptValueList() << engine->newQObject(dc));
}

IGridViewGlobal* GridView::GetOverlay() {
    return m_overlay;
}

void GridView::SetOverlay(INetOverlayView* overlay) {
    m_overlay = dynamic_cast<GridViewGlobal*>(overlay);
}

// ---------------------------------------------------------------------------------------------------------
// Tick

void GridView::OnUpdate() {
    if (m_stepping)
        m_steppedAt += UpdateIntervalMs;
    Tick(uint(UpdateIntervalMs));
}

void GridView::OnTimer() {
    const qint64 now = m_clock();
    qint64 steps = m_stepping ? (now - m_steppedAt) / UpdateIntervalMs : 1;
    if (steps > MaxCatchUpSteps) {
        steps = MaxCatchUpSteps;
        m_steppedAt = now;
    } else {
        steps = qMax<qint64>(1, steps);
        m_steppedAt = m_stepping ? m_steppedAt + steps * UpdateIntervalMs : now;
    }
    m_stepping = true;
    Tick(uint(steps * UpdateIntervalMs));
}

bool GridView::MayTick() const {
    return m_timer && !Views().isEmpty() && !(m_editor && !isVisible());
}

void GridView::ScheduleSteps(qint64 steps) {
    if (!MayTick()) {
        if (m_timer)
            m_timer->stop();
        m_stepping = false;
        return;
    }
    const qint64 now = m_clock();
    if (!m_stepping) {
        m_stepping = true;
        m_steppedAt = now;
    }
    const qint64 due = m_steppedAt + qBound<qint64>(1, steps, MaxCatchUpSteps) * UpdateIntervalMs;
    m_timer->start(int(qBound<qint64>(0, due - now, MaxCatchUpSteps * UpdateIntervalMs)));
}

void GridView::WantTick() {
    if (!MayTick())
        return;
    if (!m_stepping) {
        ScheduleSteps(1);
        return;
    }
    // The first step after now; a timer set for it or sooner stays.
    const qint64 now = m_clock();
    const qint64 steps = qMax<qint64>(1, (now - m_steppedAt) / UpdateIntervalMs + 1);
    if (m_timer->isActive() && m_timer->remainingTime() <= m_steppedAt + steps * UpdateIntervalMs - now)
        return;
    ScheduleSteps(steps);
}

qint64 GridView::StepsUntilDue() const {
    // Steps until the clock passes the next multiple of `every`: a tick of that period falls due in that step.
    auto until = [this](quint64 every) {
        const quint64 next = (quint64(m_elapsed) / every + 1) * every;
        return qint64((next - m_elapsed + UpdateIntervalMs - 1) / UpdateIntervalMs);
    };
    // Where the clock wraps to 0, every tick falls due.
    qint64 steps = qMin(MaxCatchUpSteps, until(quint64(1) << 32));
    if (!m_grid.OnTick.isEmpty())
        steps = qMin(steps, until(1000));
    for (const CtrlView* v : Views()) {
        const int every = v->GetTickInterval();
        if (every == 0 || v->IsUpdatePending() || v->IsMacroRunning())
            return 1;
        if (every > 0)
            steps = qMin(steps, until(quint64(every)));
    }
    return qMax<qint64>(1, steps);
}

void GridView::showEvent(QShowEvent* e) {
    GridCont::showEvent(e);
    if (!m_editor || !m_timer || !m_hiddenSince.isValid())
        return;
    // Whole update steps, at least one, at most an hour: every control whose tick fell due meanwhile ticks
    // once, so the canvas shows current values at once.
    const qint64 away = qBound<qint64>(UpdateIntervalMs, m_hiddenSince.elapsed(), 3600000);
    const uint step = uint(away / UpdateIntervalMs * UpdateIntervalMs);
    m_hiddenSince.invalidate();
    ScheduleSteps(1);
    QTimer::singleShot(0, this, [this, step] { Tick(step); });
}

void GridView::hideEvent(QHideEvent* e) {
    GridCont::hideEvent(e);
    // Nobody sees the editor's canvas: it does not wake the program for its controls.
    if (m_editor && m_timer && !m_hiddenSince.isValid()) {
        m_timer->stop();
        m_stepping = false;
        m_hiddenSince.start();
    }
}

void GridView::Tick(uint stepMs) {
    PROFILE_SCOPE("GridView::OnUpdate");
    if (!Views().isEmpty()) {
        const uint old = m_elapsed;
        m_elapsed = old + stepMs;
        if ((old + 1) / 1000 != m_elapsed / 1000)
            ExecGridFunc(m_grid.OnTick);

        // A handler may remove views (RemControl) or lay the grid out anew while the list is walked.
        QList<QPointer<CtrlView>> views;
        for (CtrlView* v : Views())
            views << v;
        for (const QPointer<CtrlView>& v : qAsConst(views)) {
            if (v && Views().contains(v))
                v->OnTick(old, m_elapsed);
        }
        for (const QPointer<CtrlView>& v : qAsConst(views)) {
            if (v && Views().contains(v))
                v->OnCheckUpdate();
        }
    }
    ScheduleSteps(StepsUntilDue());
}

void GridView::OnEnterAnim() {
    if (auto* cell = qobject_cast<ImgWidget*>(sender()))
        cell->SetOpacity(1.0, 100);
}

void GridView::OnEnterLeave() {
    if (auto* cell = qobject_cast<ImgWidget*>(sender()))
        cell->SetOpacity(0.5, 250);
}

// ---------------------------------------------------------------------------------------------------------
// Views

int GridView::ElementIndexOf(const CtrlView* view) const {
    return m_info.value(view).element;
}

QString GridView::ResetNameOf(const CtrlView* view) const {
    return m_info.value(view).resetName;
}

int GridView::ElementIndexOfId(qint32 elementId) const {
    if (elementId < 0)
        return -1;
    for (int i = 0; i < m_grid.Elements.size(); ++i) {
        if (m_grid.Elements.at(i).id == elementId)
            return i;
    }
    return -1;
}

CtrlView* GridView::ViewOfElement(int element) const {
    if (element < 0 || element >= m_grid.Elements.size())
        return nullptr;
    for (auto it = m_info.cbegin(); it != m_info.cend(); ++it) {
        if (it->element == element)
            return const_cast<CtrlView*>(it.key());
    }
    return nullptr;
}

bool GridView::IsSelected(const CtrlView* view) const {
    return m_info.value(view).selected;
}

void GridView::SetSelected(const CtrlView* view, bool selected) {
    auto it = m_info.find(view);
    if (it != m_info.end())
        it->selected = selected;
}

QList<int> GridView::FindControlIndices(const QString& id) const {
    QString name = id;
    QString set;
    SplitFullName(name, set);
    // A bare name has no set to match.
    if (!id.contains(QLatin1Char(':')))
        set.clear();
    QList<int> out;
    const QList<CtrlView*>& views = Views();
    for (int i = 0; i < views.size(); ++i) {
        const DataCfg::TControl& c = views.at(i)->Control();
        if (c.Name == name && (set.isEmpty() || c.Set == set))
            out << i;
    }
    return out;
}

QVariantList GridView::FindControls(const QString& id) const {
    QVariantList out;
    for (int i : FindControlIndices(id))
        out << i;
    return out;
}

QScriptValue GridView::DCTarget::GetCtrl(QScriptEngine* engine, int index) {
    const QList<CtrlView*>& views = m_grid->Views();
    if (!engine || index < 0 || index >= views.size())
        return QScriptValue();
    CtrlView* view = views.at(index);
    return view->GetDCControl(engine) ? view->GetDCControlValue(engine) : QScriptValue();
}

QScriptValue GridView::GetCtrl(int index) {
    const QScriptValue value = m_dcTarget.GetCtrl(engine(), index);
    return value.isValid() ? value : QScriptValue(0);
}

void GridView::MoveCtrl(int index, int x, int y) {
    if (index < 0 || index >= ViewCount())
        return;
    if (!CellOnGrid(x, y)) {
        QLOG_DEBUG() << "cell outside the grid:" << x << y;
        return;
    }
    CtrlView* v = Views().at(index);
    v->move(CellPos(x, y));
    v->SetGridPos(x, y);
    v->Invalidate();
    UpdateRows();
}

uint GridView::AddControl(int x, int y, const QString& id) {
    return AddControl(x, y, id, QVariantMap());
}

uint GridView::AddControl(int x, int y, const QString& id, const QVariantMap& params) {
    PROFILE_SCOPE("GridView::AddControl");
    DataCfg::TControl c = Cfg().FindControl(id);
    if (c.Name.isEmpty())
        return 0;
    if (!CellOnGrid(x, y)) {
        QLOG_DEBUG() << "cell outside the grid:" << id << x << y;
        return 0;
    }
    c.NewId();
    c.ExtParams = MergeVariantMaps(c.ExtParams, params, QStringList());

    auto* view = new CtrlView(this);
    view->setObjectName(QStringLiteral("CtrlView%1x%2").arg(x).arg(y));
    view->hide();
    view->SetScale(m_scale);
    view->move(CellPos(x, y));
    view->SetGridPos(x, y);
    if (!m_grid.Custom)
        view->SetInteractionButtons(Qt::LeftButton | Qt::RightButton);
    m_info.insert(view, ViewInfo());
    AppendView(view);
    view->Init(c);
    view->show();
    UpdateRows();
    return uint(c.id);
}

void GridView::RemControl(uint id) {
    for (CtrlView* v : Views()) {
        if (uint(InstanceId(v)) == id) {
            TakeView(v);
            m_info.remove(v);
            if (m_pressed == v)
                m_pressed = nullptr;
            v->deleteLater();
            return;
        }
    }
}

int GridView::FindControl(uint id) const {
    const QList<CtrlView*>& views = Views();
    for (int i = 0; i < views.size(); ++i) {
        if (uint(InstanceId(views.at(i))) == id)
            return i;
    }
    return -1;
}
