// The session update: keeps a phone in step with the PC by pushing the tab list, switching to the tab
// whose program just started, and sending the control records that changed as differences.

#include "server/netserver.h"

#include "foundation/json.h"
#include "foundation/logger/QsLog.h"
#include "foundation/profiler.h"
#include "server/netjson.h"
#include "server/netservices.h"
#include "server/websocketud.h"

#include <QPointer>
#include <QSet>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {
// Paths from the launch code and from the process list may differ in separators.
QString ComparablePath(QString path) {
    return path.replace(QLatin1Char('\\'), QLatin1Char('/')).toLower();
}

// One entry of a View message: the compact JSON of a control's difference, or of the script sources under "s";
// null for a part left out.
struct ViewPart {
    QString key;
    QByteArray json;
};

// What the phone holds once it applied a View difference to the record: the difference's keys written over
// it, maps merged key by key; the list of vanished elements ("ld") is not kept.
void ApplyViewDiff(QVariantMap& record, const QVariantMap& diff) {
    for (auto it = diff.cbegin(); it != diff.cend(); ++it) {
        if (it.key() == QLatin1String("ld"))
            continue;
        const QVariant& value = it.value();
        if (value.userType() != QMetaType::QVariantMap) {
            record.insert(it.key(), value);
            continue;
        }
        auto slot = record.find(it.key());
        if (slot == record.end())
            slot = record.insert(it.key(), QVariant());
        QVariantMap inner = slot->userType() == QMetaType::QVariantMap ? slot->toMap() : QVariantMap();
        // Released by the record, the inner map is changed in place rather than copied.
        *slot = QVariant();
        ApplyViewDiff(inner, value.toMap());
        *slot = inner;
    }
}

// A map key as the JSON writer writes it; control ids need no escapes.
void AppendJsonKey(QByteArray& out, const QString& key) {
    const QChar* c = key.constData();
    for (int i = 0; i < key.size(); ++i) {
        const ushort u = c[i].unicode();
        if (u < 0x20 || u >= 0x80 || u == '"' || u == '\\') {
            out.append(JsonEscapeString(key));
            return;
        }
    }
    // Plain ASCII: the characters go straight in, without a Latin-1 copy of the key.
    const int at = out.size();
    out.resize(at + key.size() + 2);
    char* to = out.data() + at;
    *to++ = '"';
    for (int i = 0; i < key.size(); ++i)
        *to++ = char(c[i].unicode());
    *to = '"';
}

// Appends the JSON object of the parts, as the map of them would be written: keys in the map's order, the last
// of equal keys; parts left out are not written.
void AppendViewMessageBody(QByteArray& out, const std::vector<ViewPart>& parts) {
    std::vector<const ViewPart*> order;
    order.reserve(parts.size());
    int size = 2;
    for (const ViewPart& part : parts) {
        order.push_back(&part);
        size += part.json.size() + part.key.size() + 4;
    }
    std::stable_sort(order.begin(), order.end(), [](const ViewPart* a, const ViewPart* b) { return a->key < b->key; });
    out.reserve(out.size() + size);
    out.append('{');
    bool first = true;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i]->json.isNull() || (i + 1 < order.size() && order[i + 1]->key == order[i]->key))
            continue;
        if (!first)
            out.append(',');
        first = false;
        AppendJsonKey(out, order[i]->key);
        out.append(':');
        out.append(order[i]->json);
    }
    out.append('}');
}

// The compact JSON of a View part; null, with a line saying so, when it holds a value that has no JSON form (a
// script handed the phone an object): the part is left out rather than the View sent without a body.
QByteArray ViewPartJson(const QString& key, const QVariantMap& part) {
    QString error;
    QByteArray json = JsonSerialize(part, error, JsonCompact);
    if (error.isEmpty())
        return json;
    QLOG_WARN() << "the View part" << key << "holds a value that cannot be sent; it is left out, and the phone keeps"
                << "what it had:" << error;
    return QByteArray();
}
} // namespace

void NetServer::UpdateSession(WebSocketUD* session, PushPace pace) {
    PROFILE_SCOPE("NetServer::UpdateSession");
    if (!session->socket || HasBacklog(session) || !session->connected)
        return;

    for (INetGridView* view : qAsConst(session->views))
        TickViews(view);
    TickViews(session->overlay);

    if (m_grids) {
        const int changes = m_grids->EditorChangeCount();
        if (changes != session->editorChangeSeen) {
            session->editorChangeSeen = changes;
            session->ResetViews();
        }
    }
    if (session->tabsDirty) {
        PushTabs(session);
        FollowTabList(session);
    }
    if (session->shown.index < 0)
        return;

    CheckProgramStarts(session);
    // The tab shown, the one a program's start switched the phone to included.
    const int index = session->shown.index;

    while (session->views.size() <= index)
        session->views.append(nullptr);
    // Building a session's views takes milliseconds: when many phones arrive at once, one session's views are
    // built per turn of the event loop, so the others' Connects and messages are answered in between instead
    // of waiting for every grid.
    if (m_grids && (!session->overlay || !session->views.at(index)) && m_viewBuildSpent) {
        session->viewBuildWaiting = true;
        ScheduleViewBuildTurn();
        return;
    }
    session->viewBuildWaiting = false;

    if (!session->overlay && m_grids) {
        session->overlay = m_grids->CreateOverlayView();
        if (session->overlay) {
            SpendViewBuild();
            session->overlay->SetGridHeight(session->hb);
            session->overlay->InitPopup();
            WatchView(session->overlay, session->sessionId);
        }
    }

    if (!session->views.at(index) && m_grids) {
        INetGridView* view = m_grids->CreateGridView();
        if (view) {
            SpendViewBuild();
            view->SetGridHeight(session->hb);
            view->SetOverlay(session->overlay);
            view->SetSessionId(session->sessionId);
            QVariantMap& client = view->ClientMap();
            client.insert(QStringLiteral("Name"), session->n);
            client.insert(QStringLiteral("Token"), session->t);
            client.insert(QStringLiteral("Desc"), session->d);
            client.insert(QStringLiteral("Version"), session->v);
            // The phone's tab index names a tab it was sent (its own tab too, where the list grew past it); beyond
            // them the view stays an empty deck, pushed only where the phone was left on a grid tab that went.
            NetGrid grid;
            const bool hasTab = index < session->sentTabs.size();
            if (hasTab) {
                grid = m_grids->FindGrid(session->sentTabs.at(index));
                QLOG_DEBUG() << "G:" << grid.name;
            }
            view->InitDeck();
            if (hasTab)
                view->SetGrid(grid);
            // A new view goes out once even without a control: the phone drops what the tab showed before.
            if (hasTab || session->shown.kind == PhoneTab::Kind::Parked)
                session->unsentViews.insert(view);
            session->views[index] = view;
            WatchView(view, session->sessionId);
        }
    }

    const bool overlayShowing = session->overlay && session->overlay->IsShowing();
    if (overlayShowing)
        session->overlayShown = true;
    INetView* view = overlayShowing ? nullptr : session->views.value(index);
    INetView* overlay = session->overlayShown ? session->overlay : nullptr;
    if (pace == PushPace::Paced && PushIntervalLeft(session) > 0) {
        // Pushed lately: what changed goes at the interval's end; nothing changed, nothing waits.
        if (CheckViewChange(view) || CheckViewChange(overlay) || session->unsentViews.contains(view))
            PushAtIntervalEnd(session);
        return;
    }
    if (view)
        PushView(session, view, index);
    if (overlay)
        PushView(session, overlay, -1);
}

void NetServer::SpendViewBuild() {
    m_viewBuildSpent = true;
    ScheduleViewBuildTurn();
}

void NetServer::ScheduleViewBuildTurn() {
    if (m_viewBuildQueued)
        return;
    m_viewBuildQueued = true;
    QMetaObject::invokeMethod(this, &NetServer::OnViewBuildTurn, Qt::QueuedConnection);
}

void NetServer::OnViewBuildTurn() {
    PROFILE_SCOPE("NetServer::OnViewBuildTurn");
    m_viewBuildQueued = false;
    m_viewBuildSpent = false;
    // The sessions that waited, in the order they came; a build schedules the next turn for the rest.
    const QList<WebSocketUD*> sessions = m_sessions;
    for (WebSocketUD* session : sessions) {
        if (m_viewBuildSpent)
            break;
        if (!m_sessions.contains(session) || !session->viewBuildWaiting)
            continue;
        session->viewBuildWaiting = false;
        // A view just built goes to the phone at once: it asked for it, or has nothing of it yet.
        UpdateLiveSession(session, PushPace::AtOnce);
    }
}

void NetServer::UpdateLiveSession(WebSocketUD* session, PushPace pace) {
    if (!m_sessions.contains(session) || session->closed || !session->connected)
        return;
    SessionInFlight inFlight(session);
    UpdateSession(session, pace);
}

void NetServer::WatchView(INetView* view, quint64 sessionId) {
    QPointer<NetServer> self(this);
    view->SetChangeListener([self, sessionId] {
        if (self)
            self->WantPush(sessionId);
    });
}

void NetServer::WantPush(quint64 sessionId) {
    m_pushWanted.insert(sessionId);
    if (m_pushQueued)
        return;
    m_pushQueued = true;
    QMetaObject::invokeMethod(this, &NetServer::OnPushTurn, Qt::QueuedConnection);
}

void NetServer::OnPushTurn() {
    PROFILE_SCOPE("NetServer::OnPushTurn");
    m_pushQueued = false;
    QSet<quint64> wanted;
    wanted.swap(m_pushWanted);
    // A change made while a session is updated (a script in its update) is pushed at the turn after; one made
    // within the session's push interval waits for its end.
    const QList<WebSocketUD*> sessions = m_sessions;
    for (WebSocketUD* session : sessions) {
        if (!wanted.contains(session->sessionId))
            continue;
        if (PushIntervalLeft(session) > 0)
            PushAtIntervalEnd(session);
        else
            UpdateLiveSession(session, PushPace::Paced);
    }
}

qint64 NetServer::PushIntervalLeft(const WebSocketUD* session) {
    return session->lastViewPush.isValid() ? qMax<qint64>(0, PushIntervalMs - session->lastViewPush.elapsed()) : 0;
}

void NetServer::PushAtIntervalEnd(WebSocketUD* session) {
    if (session->viewPushWaiting)
        return;
    session->viewPushWaiting = true;
    const quint64 id = session->sessionId;
    // A precise timer: a coarse one may fire before the interval is over, and would be set again for the rest.
    QTimer::singleShot(int(qMax<qint64>(1, PushIntervalLeft(session))), Qt::PreciseTimer, this, [this, id] {
        for (WebSocketUD* s : qAsConst(m_sessions)) {
            if (s->sessionId == id) {
                s->viewPushWaiting = false;
                // An answer to the phone meanwhile started a new interval: what changed since waits for its end.
                UpdateLiveSession(s, PushPace::Paced);
                return;
            }
        }
    });
}

bool NetServer::CheckViewChange(INetView* view) {
    if (!view)
        return false;
    bool any = false;
    const QList<INetCtrlView*> ctrls = view->CtrlViews();
    for (INetCtrlView* ctrl : ctrls) {
        ctrl->OnCheckUpdate();
        any = any || ctrl->HasViewChange();
    }
    return any;
}

void NetServer::CheckProgramStarts(WebSocketUD* session) {
    PROFILE_SCOPE("NetServer::CheckProgramStarts");
    if (!m_programs)
        return;
    const QStringList running = m_programs->GetProcesses();
    // Between two refreshes of the process list this is the list seen last: nothing can have started.
    if (running == session->runningPrograms)
        return;
    const QSet<QString> before(session->runningPrograms.cbegin(), session->runningPrograms.cend());
    QStringList started;
    for (const QString& program : running) {
        if (!before.contains(program))
            started << ComparablePath(program);
    }
    session->runningPrograms = running;
    // Nothing new: no grid can match, so the tab list is not walked (it resolves up to 144 paths).
    if (started.isEmpty() || !m_grids)
        return;

    // Counted as the phone counts its tabs: the index sent is the tab it shows the grid on.
    const QStringList& tabs = session->sentTabs;
    for (int i = 0; i < tabs.size(); ++i) {
        const NetGrid grid = m_grids->FindGrid(tabs.at(i));
        if (!grid.IsFound())
            continue;
        for (const QString& exe : grid.exe) {
            if (exe.isEmpty())
                continue;
            if (started.contains(ComparablePath(m_programs->ResolveProgramPath(exe)))) {
                QLOG_DEBUG() << "ChangeView (exe):" << i;
                SwitchPhone(session, i);
                return;
            }
        }
    }
}

void NetServer::FollowTabList(WebSocketUD* session) {
    PhoneTab& shown = session->shown;
    const int last = session->sentTabs.size() - 1;
    if (shown.kind == PhoneTab::Kind::None) {
        // Asked for before the phone held a list: this first one tells what the tab is.
        if (shown.index >= 0)
            shown.kind = shown.index <= last ? PhoneTab::Kind::Grid : PhoneTab::Kind::Own;
        return;
    }
    if (shown.kind == PhoneTab::Kind::Grid && shown.index > last) {
        if (last >= 0) {
            // Switched as when a program starts: to the last tab, whose View follows as that of a tab just shown.
            QLOG_DEBUG() << "ChangeView (tab gone):" << last;
            SwitchPhone(session, last);
            return;
        }
        // No grid tab is left to show: the phone stays where it is, and the view built for its tab goes out without
        // a control, so that it drops the grid's controls.
        QLOG_DEBUG() << "tab" << shown.index << "is gone, and no grid tab is left: it is sent empty";
        shown.kind = PhoneTab::Kind::Parked;
        return;
    }
    if (shown.kind == PhoneTab::Kind::Parked && last >= 0) {
        QLOG_DEBUG() << "ChangeView (grid tab back):" << last;
        SwitchPhone(session, last);
    }
}

void NetServer::SwitchPhone(WebSocketUD* session, int tab) {
    const QByteArray message = QStringLiteral("ChangeView?t=%1").arg(tab).toUtf8() + '\0';
    SendToSession(session, message, 0);
    session->shown = {PhoneTab::Kind::Grid, tab};
}

void NetServer::TickViews(INetView* view) {
    PROFILE_SCOPE("NetServer::TickViews");
    if (!view)
        return;
    const QList<INetCtrlView*> ctrls = view->CtrlViews();
    for (INetCtrlView* ctrl : ctrls)
        ctrl->BuildRemoteData();
}

bool NetServer::PushTabs(WebSocketUD* session) {
    PROFILE_SCOPE("NetServer::PushTabs");
    session->tabsDirty = false;
    session->tabsSent = true;
    session->sentTabs.clear();
    QVariantMap object;
    QVariantList tabObjects;
    // The phone fetches the images of the tab list as soon as it has it.
    const auto image = [this](quint64 id) {
        if (m_images && id != 0)
            m_images->EncodeAhead(id);
        return id;
    };
    if (m_grids) {
        object.insert(QStringLiteral("tbg"), image(m_grids->TabBGId()));
        object.insert(QStringLiteral("tao"), image(m_grids->TabAOvlId()));
        // The grids that are there, as many as the phone can show: an entry without a grid (its file went, the
        // phone's own settings tab) takes no tab, so it moves no later tab's index either.
        const QStringList entries = m_grids->TabList();
        int unverified = 0;
        for (const QString& entry : entries) {
            if (session->sentTabs.size() >= MaxTabs)
                break;
            const NetGrid grid = m_grids->FindGrid(entry);
            if (!grid.IsFound())
                continue;
            session->sentTabs << grid.key;
            QVariantMap tab;
            tab.insert(QStringLiteral("t"), grid.title);
            tab.insert(QStringLiteral("n"), grid.key);
            if (!grid.background.isEmpty()) {
                const int height = int(float(session->hb * 160 + 0.5));
                tab.insert(QStringLiteral("gbg"), image(m_grids->DeckBGId(grid.background, 640, height)));
            }
            tab.insert(QStringLiteral("iN"), image(m_grids->TabIconId(grid.icon, 0)));
            tab.insert(QStringLiteral("iA"), image(m_grids->TabIconId(grid.icon, 1)));
            tab.insert(QStringLiteral("ci"), grid.verified ? -1 : unverified++);
            tabObjects << tab;
        }
    } else {
        object.insert(QStringLiteral("tbg"), 0);
        object.insert(QStringLiteral("tao"), 0);
    }
    object.insert(QStringLiteral("t"), tabObjects);

    const QByteArray message = QByteArrayLiteral("Tabs") + '\0' + NetJson::Compact(object);
    SendToSession(session, message, message.size() + 32);
    QLOG_DEBUG() << "Push:" << QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz")) << message.size()
                 << "Tabs";
    return true;
}

bool NetServer::PushView(WebSocketUD* session, INetView* view, int index) {
    PROFILE_SCOPE("NetServer::PushView");
    // A view built for a tab goes out once even without a control: the phone drops what the tab showed before.
    const bool unsent = session->unsentViews.contains(view);
    if (!CheckViewChange(view) && !unsent)
        return false;

    const QList<INetCtrlView*> ctrls = view->CtrlViews();
    const QVariantMap scriptsBefore = session->sentScripts;
    QVariantMap& kept = view->KeptRecords();
    // A control that has not changed since the phone's record would only give an empty difference: its key goes
    // out as ever, but nothing is built for it (a grid has dozens of controls, a press changes one).
    std::vector<ViewPart> parts;
    parts.reserve(size_t(ctrls.size()) + 1);
    bool changed = false;
    for (INetCtrlView* ctrl : ctrls) {
        QString key = QString::number(ctrl->CtrlId());
        if (!ctrl->HasViewChange() && kept.contains(key)) {
            parts.push_back({std::move(key), QByteArrayLiteral("{}")});
            continue;
        }
        // Taken out of the kept records, the record is this code's alone: the build and the merge below change
        // it in place. What the phone holds stays shared beside it until the difference is known to be sendable.
        QVariantMap record = kept.take(key).toMap();
        QVariantMap phoneHolds = record;
        QVariantMap diff;
        int changes = 0;
        ctrl->BuildViewUpdate(diff, session->sentScripts, record, changes);
        QByteArray json = ViewPartJson(key, diff);
        if (json.isNull()) {
            // Left out: the phone's record stays as it was, so the control's next change sends what it lacks.
            kept.insert(key, phoneHolds);
            parts.push_back({std::move(key), QByteArray()});
            continue;
        }
        phoneHolds.clear();
        // What the phone holds once it applied the difference; without a change the difference holds no key
        // that a later build reads.
        ApplyViewDiff(record, diff);
        kept.insert(key, record);
        parts.push_back({std::move(key), std::move(json)});
        if (changes > 0)
            changed = true;
    }

    QVariantMap scripts;
    if (!session->sentScripts.isSharedWith(scriptsBefore)) {
        for (auto it = session->sentScripts.cbegin(); it != session->sentScripts.cend(); ++it) {
            auto before = scriptsBefore.find(it.key());
            if (before == scriptsBefore.cend() || before.value() != it.value())
                scripts.insert(it.key(), it.value());
        }
    }
    QByteArray scriptsJson;
    if (!scripts.isEmpty()) {
        scriptsJson = ViewPartJson(QStringLiteral("s"), scripts);
        // Not sent: sent again with the next View.
        if (scriptsJson.isNull())
            session->sentScripts = scriptsBefore;
        else
            changed = true;
    }
    if (!changed && !unsent)
        return false;
    // The kept records are those of the controls shown now.
    if (kept.size() > int(parts.size())) {
        QSet<QString> shown;
        for (const ViewPart& part : parts)
            shown.insert(part.key);
        for (auto it = kept.begin(); it != kept.end();)
            it = shown.contains(it.key()) ? std::next(it) : kept.erase(it);
    }
    if (!scriptsJson.isNull())
        parts.push_back({QStringLiteral("s"), std::move(scriptsJson)});

    // The head and the body are written into one buffer.
    QByteArray message = QByteArrayLiteral("View?t=") + QByteArray::number(index) + '\0';
    AppendViewMessageBody(message, parts);
    SendToSession(session, message, message.size() + 32);
    session->lastViewPush.start();
    session->unsentViews.remove(view);
    return true;
}
