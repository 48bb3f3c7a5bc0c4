#pragma once

#include "register/core/QuickExit.h"
#include "widgets/Services.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;

namespace quarvenda {

// The desk's quick exits: who registers them, asked at the first one and
// kept until the program closes, and each exit registered off the window's
// thread under the save lock, as a save is.
class ExitDesk : public QObject {
    Q_OBJECT
public:
    explicit ExitDesk(const Services& services);

    const QString& exitOperator() const { return m_operator; }

    // Registers the exit of the visit `typed` names. A refusal or a failure
    // is said in a box over `asker`; a registered exit is announced by
    // `registered`. `after` learns the outcome while `asker` still exists;
    // nothing is written when the operator gives no name.
    void registerCode(QWidget* asker, const QString& typed,
                      std::function<void(const QuickExit&)> after = {});

signals:
    // "Uscita registrata: <Cognome> <Nome>, <ora>"
    void registered(const QString& line);

private:
    struct Waiting {
        QPointer<QWidget> asker;
        QString typed;
        std::function<void(const QuickExit&)> after;
    };

    bool knowOperator(QWidget* asker);
    void start(QWidget* asker, const QString& typed, std::function<void(const QuickExit&)> after);

    Services m_services;
    QString m_operator;
    bool m_asking = false;
    std::vector<Waiting> m_waiting;
};

// Where a window puts the field: its caption, the edit and the answer line.
struct QuickExitPlaces {
    QRect caption;
    QRect edit;
    QRect answer;
};

// The field "Uscita rapida:" (`txtUscitaRapida`): a visit's code, typed or
// sent by a scanner, then Return registers that visit's exit. The line
// `lblEsitoUscita` beside it shows the last exit registered at this desk.
class QuickExitField : public QObject {
    Q_OBJECT
public:
    QuickExitField(ExitDesk& desk, QWidget* panel, const QuickExitPlaces& places);

    QLineEdit* edit() const { return m_edit; }
    // Whether the answer line is on screen, where an exit is told already.
    bool answerShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void send();

    ExitDesk& m_desk;
    QLineEdit* m_edit;
    QLabel* m_answer;
};

} // namespace quarvenda
