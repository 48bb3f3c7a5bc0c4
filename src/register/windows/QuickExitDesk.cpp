/*
 * Registers a visitor's exit from a visit code typed or scanned into a field. Return in the field
 * hands the text to the desk, which needs an operator's name first: it asks at the first code,
 * keeps the answer for later ones and holds codes that arrive during the question. Each code then
 * goes to registerExit in a background job. The outcome comes back as the registered signal or a
 * warning box, and after that through the callback, with which the field clears or selects its
 * text.
 */
#include "QuickExitDesk.h"

#include "common/FormMessages.h"
#include "common/Text.h"
#include "register/core/RegisterTexts.h"
#include "register/core/TSchedaVisita.h"
#include "widgets/FormKit.h"
#include "widgets/JobRunner.h"
#include "widgets/Palette.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace quarvenda {

namespace {

int operatorCapacity() {
    return TSchedaVisita::layout().capacity(TSchedaVisita::OperatoreUsc);
}

} // namespace

ExitDesk::ExitDesk(const Services& services) : m_services(services) {}

// Leaves m_operator empty on every refusal, so the next code brings the question back. A name of
// blanks counts as no answer and gets no warning.
bool ExitDesk::knowOperator(QWidget* asker) {
    const auto given =
        m_services.messages->input(asker, kQuickExitCaption, kExitOperatorPrompt, QString());
    const QString name = given ? trimText(*given) : QString();
    if (name.isEmpty())
        return false;
    // The length is counted in code points, not in QChar units: a character outside the basic
    // plane takes two units but counts as one here.
    if (name.toUcs4().size() > operatorCapacity()) {
        m_services.messages->typed(asker, MessageKind::Warning,
                                   exitOperatorTooLong(operatorCapacity()));
        return false;
    }
    m_operator = name;
    return true;
}

// With a name known the exit starts at once. Otherwise the first call asks, and calls that arrive
// while it does only join m_waiting and return.
void ExitDesk::registerCode(QWidget* asker, const QString& typed,
                            std::function<void(const QuickExit&)> after) {
    if (!m_operator.isEmpty()) {
        start(asker, typed, std::move(after));
        return;
    }
    // A code scanned while the name is asked for waits for the answer.
    m_waiting.push_back({asker, typed, std::move(after)});
    if (m_asking)
        return;
    m_asking = true;
    const bool known = knowOperator(asker);
    m_asking = false;
    // The list is emptied before the loop, so a callback that sends another code adds to a fresh
    // list instead of the one being walked. A window closed meanwhile has a null asker: with a
    // name its exit is still registered, but its callback is skipped.
    for (Waiting& w : std::exchange(m_waiting, {})) {
        if (known)
            start(w.asker, w.typed, std::move(w.after));
        else if (w.after && w.asker)
            w.after({});
    }
}

void ExitDesk::start(QWidget* asker, const QString& typed,
                     std::function<void(const QuickExit&)> after) {
    // The box of a refusal goes over the window that asked, while it is there.
    const QPointer<QWidget> shownOver(asker);
    const QString folder = m_services.folder.path();
    // The job works on copies taken here, so the exit bears the date and time at which it was
    // started, not those at which the job gets its turn.
    runInBackground<QuickExit>(
        *m_services.jobs, this,
        [typed, folder, today = m_services.clock->today(), now = m_services.clock->now(),
         who = m_operator,
         disk = m_services.disk] { return registerExit(typed, folder, today, now, who, *disk); },
        [this, shownOver, after](QuickExit done) {
            if (done.written)
                emit registered(done.message);
            else
                m_services.messages->typed(shownOver, MessageKind::Warning, done.message);
            // Tested after the message has been given, as the window may have gone by then.
            if (after && shownOver)
                after(done);
        },
        [this, shownOver, after, folder](const IoError& failure) {
            const QString text = namingDataFolder(saveFailureText(failure), folder);
            m_services.messages->typed(shownOver, MessageKind::Warning, text);
            if (after && shownOver)
                after({text});
        });
}

QuickExitField::QuickExitField(ExitDesk& desk, QWidget* panel, const QuickExitPlaces& places)
    : QObject(panel), m_desk(desk) {
    auto* caption = addLabel(panel, QStringLiteral("lblUscitaRapida"), kQuickExitCaption + u':',
                             places.caption, verdanaBold(11), Qt::AlignRight | Qt::AlignVCenter);
    palette::setTextColor(caption, palette::kNavy);
    // Long enough for any code and for the stray keys a scanner may add.
    m_edit = addEdit(panel, QStringLiteral("txtUscitaRapida"), 40, places.edit, verdanaBold(11));
    m_edit->setAccessibleName(kQuickExitCaption);
    m_edit->setPlaceholderText(QStringLiteral("QV-anno-numero"));
    m_edit->setToolTip(QStringLiteral("Leggere con lo scanner il codice stampato sulla scheda "
                                      "del visitatore, o scriverlo e premere Invio: l'uscita "
                                      "è registrata con la data e l'ora di adesso."));
    caption->setBuddy(m_edit);
    // The field sees the edit's keys before the edit does, which is how Return reaches send.
    m_edit->installEventFilter(this);
    m_answer =
        addLabel(panel, QStringLiteral("lblEsitoUscita"), QString(), places.answer, verdanaBold(9));
    m_answer->setWordWrap(true);
    palette::setTextColor(m_answer, palette::kDarkCyan);
    // Every field built on this desk hears the signal, so an answer line also shows exits sent
    // from another window.
    connect(&desk, &ExitDesk::registered, m_answer, &QLabel::setText);
}

bool QuickExitField::answerShown() const {
    return m_answer->isVisible();
}

bool QuickExitField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            send();
            return true; // never the window's default button
        }
    }
    return QObject::eventFilter(watched, event);
}

// Blank text is ignored without a message. The rest goes on as typed, untrimmed, so that it can be
// compared with the edit when the answer comes.
void QuickExitField::send() {
    const QString typed = m_edit->text();
    if (trimText(typed).isEmpty())
        return;
    QPointer<QLineEdit> edit(m_edit);
    m_desk.registerCode(m_edit->window(), typed, [edit, typed](const QuickExit& done) {
        if (!edit)
            return;
        // Registered: ready for the next code. Refused: kept, selected, so
        // the next scan or a correction replaces it.
        if (done.written && edit->text() == typed)
            edit->clear();
        else
            edit->selectAll();
        edit->setFocus();
    });
}

} // namespace quarvenda
