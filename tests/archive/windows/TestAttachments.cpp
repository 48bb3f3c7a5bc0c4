#include "Drive.h"
#include "Fakes.h"
#include "archive/core/Attachments.h"
#include "archive/windows/TfrmAllegaCartella.h"
#include "archive/windows/TfrmAnagrafica.h"
#include "archive/windows/TfrmCartella.h"
#include "common/DataFolder.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using A = TSchedaAnagrafica;

namespace {

struct Desk {
    // The form keeps using the services and the router it is given, so both are declared before
    // it: members are built in this order and destroyed in the reverse one.
    TestServices t;
    RecordingRouter router;
    TfrmAnagrafica form{t.services, router};

    Desk() { form.present(); }
    QString label(const char* name) const { return form.findChild<QLabel*>(name)->text(); }
    // Goes through cmdNuovo first, so each call adds a card of its own instead of replacing the
    // one on screen.
    void store(const QString& surname) {
        clickChild(&form, "cmdNuovo");
        form.findChild<QLineEdit*>("txtCognome")->setText(surname);
        form.findChild<QLineEdit*>("txtNome")->setText("N.");
        clickChild(&form, "cmdSalva");
    }
    // Opens the attachments window and lets `drive` act in it.
    void attach(const std::function<void(QWidget*)>& drive) {
        // The handler has to be in place before the click, because the click does not return until
        // the modal window is closed.
        onNextModal(drive);
        clickChild(&form, "cmdFile");
    }
};

QLineEdit* edit(QWidget* w, const QString& name) {
    return w->findChild<QLineEdit*>(name);
}
QPushButton* button(QWidget* w, const QString& name) {
    return w->findChild<QPushButton*>(name);
}

} // namespace

class TestAttachments : public QObject {
    Q_OBJECT
private slots:
    void folderNamesAndPathsTheRecordCanHold();
    void theLinkedFolderIsMadeOnceAndReused();
    void aNewCardGetsNoFolder();
    void aFolderThatCannotBeMadeSaysSo_data();
    void aFolderThatCannotBeMadeSaysSo();
    void slotsFollowTheDialog();
    void slotsGoBackOnApplyAndAreStoredBySalva();
    void annullaLeavesTheFormAsItWas();
    void pathsTheRecordCannotHoldAreRefused_data();
    void pathsTheRecordCannotHoldAreRefused();
    void onlyAnExistingLocalFileIsOpened_data();
    void onlyAnExistingLocalFileIsOpened();
};

void TestAttachments::folderNamesAndPathsTheRecordCanHold() {
    QCOMPARE(linkedFolderName(12), QStringLiteral("Visitatore_12"));
    QCOMPARE(linkedFolderName(1), QStringLiteral("Visitatore_1"));
    QCOMPARE(attachmentPathProblem(QStringLiteral("/home/ufficio/Città/contratto è.pdf")),
             std::nullopt);
    // 250 is the longest path a slot can hold: a slot takes 251 bytes of the record and the first
    // one is the length.
    QCOMPARE(attachmentPathProblem(QString(250, u'a')), std::nullopt);
    QVERIFY(attachmentPathProblem(QString(251, u'a')).has_value());
    QVERIFY(attachmentPathProblem(QStringLiteral("/home/Документы/a.pdf")).has_value());
}

void TestAttachments::theLinkedFolderIsMadeOnceAndReused() {
    Desk d;
    d.store("Rossi");
    d.store("Verdi");
    // The second card saved is record 2, and this number is what the folder name is made from.
    QCOMPARE(d.label("lblPosizione"), QStringLiteral("2"));
    onNextModal([](QWidget* w) {
        QCOMPARE(w->objectName(), QStringLiteral("TfrmCartella"));
        QCOMPARE(w->windowTitle(),
                 QStringLiteral(" Gestione cartella abbinata alla scheda corrente"));
        QCOMPARE(w->findChild<QLabel*>("lblMemory")->text(), QStringLiteral("2"));
        clickChild(w, "btnApriCartella");
    });
    clickChild(&d.form, "cmdCartella");
    QCOMPARE(d.t.opener.opened, QStringList{d.t.path("Visitatore_2")});
    QVERIFY(QFileInfo(d.t.path("Visitatore_2")).isDir());
    // A document put into the folder between two openings shows later that reusing the folder
    // leaves its contents alone.
    writeBytes(d.t.path("Visitatore_2/contratto.pdf"), "%PDF");

    clickChild(&d.form, "cmdPrimo");
    // The window gets the card number as its last argument, so it can be tried for cards 1 and 2
    // without going through the form.
    TfrmCartella first(d.t.services, nullptr, 1);
    first.show();
    clickChild(&first, "btnApriCartella");
    TfrmCartella again(d.t.services, nullptr, 2);
    again.show();
    clickChild(&again, "btnApriCartella");
    // Opening card 2 again hands over the same path as the first time, not a second folder with
    // another name.
    QCOMPARE(d.t.opener.opened, QStringList({d.t.path("Visitatore_2"), d.t.path("Visitatore_1"),
                                             d.t.path("Visitatore_2")}));
    QCOMPARE(readBytes(d.t.path("Visitatore_2/contratto.pdf")), QByteArray("%PDF"));
    QVERIFY(QDir(d.t.path("Visitatore_1")).isEmpty());
}

void TestAttachments::aNewCardGetsNoFolder() {
    Desk d;
    clickChild(&d.form, "cmdCartella");
    QCOMPARE(d.t.messages.shown,
             QList{Message::typed(MessageKind::Warning,
                                  "Attenzione: l'abbinamento di una cartella ad un Visitatore può "
                                  "avvenire soltanto dopo che la scheda è stata inserita in "
                                  "archivio.")});
    // Besides the message, nothing may be left on disk: a card not yet saved has no number to name
    // a folder with.
    QCOMPARE(QDir(d.t.folder.root()).entryList({"Visitatore_*"}), QStringList());
}

void TestAttachments::aFolderThatCannotBeMadeSaysSo_data() {
    QTest::addColumn<bool>("link");
    // A file where the folder should go: no one can make the folder, root included.
    QTest::newRow("a file in its place") << false;
    // A link to a folder outside: never handed to the file manager.
    QTest::newRow("a link in its place") << true;
}

void TestAttachments::aFolderThatCannotBeMadeSaysSo() {
    QFETCH(bool, link);
    TestServices t;
    TempFolder elsewhere;
    // The link leads to a real folder, so a check that follows links would accept it; the window
    // has to look at the link itself.
    if (link)
        QVERIFY(QFile::link(elsewhere.root(), t.path("Visitatore_3")));
    else
        writeBytes(t.path("Visitatore_3"), "non una cartella");
    TfrmCartella w(t.services, nullptr, 3);
    w.show();
    clickChild(&w, "btnApriCartella");
    QCOMPARE(t.messages.shown,
             QList{Message::typed(MessageKind::Warning,
                                  "Attenzione: non è stato possibile creare la cartella abbinata "
                                  "alla scheda.\n\r\n\rAccertarsi di possedere i privilegi di "
                                  "scrittura nella cartella dei dati \"" +
                                      QDir::cleanPath(t.folder.root()) + "\".")});
    QVERIFY(t.opener.opened.isEmpty());
    // The window stays open after the warning, so the operator can try again once the cause is
    // removed.
    QVERIFY(w.isVisible());
}

void TestAttachments::slotsFollowTheDialog() {
    TestServices t;
    // The texts go in pairs, path then description, for slots 1 to 3. Slot 2 starts with a
    // description and no path, which leaves its open button disabled.
    AttachmentTexts start{"/srv/vecchio.pdf", "vecchio", "", "senza file", "", ""};
    TfrmAllegaCartella w(t.services, nullptr, start, [](const AttachmentTexts&) {});
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral(" Allega file"));
    QCOMPARE(w.size(), QSize(634, 534));
    QVERIFY(edit(&w, "txtFile01")->isReadOnly());
    // The button depends on the slot having a path, not on the file being there; whether it exists
    // is looked at when the button is clicked.
    QVERIFY(button(&w, "btnApri01")->isEnabled());
    QVERIFY(!button(&w, "btnApri02")->isEnabled());
    QVERIFY(!button(&w, "btnApri03")->isEnabled());

    // The blanks, the apostrophe and the # have to reach the opener unchanged; read as a URL, the
    // part from # on would be lost.
    const QString card = t.path("carta d'identità #2.pdf");
    writeBytes(card, "%PDF");
    t.files.choices.enqueue({FileChoice::Chosen, card});
    clickChild(&w, "btnSfoglia02");
    QCOMPARE(t.files.titles, QStringList{"Selezionare il file da allegare:"});
    QCOMPARE(t.files.filters, QStringList{"Tutti i file (*.*)"});
    QCOMPARE(edit(&w, "txtFile02")->text(), card);
    QVERIFY(button(&w, "btnApri02")->isEnabled());

    // The two ways of not getting a file differ: a cancelled choice keeps the path already in the
    // slot, a failed one empties it. In slot 1 the failure also disables the open button but
    // leaves the description.
    t.files.choices.enqueue({FileChoice::Cancelled, {}});
    clickChild(&w, "btnSfoglia02");
    QCOMPARE(edit(&w, "txtFile02")->text(), card);
    t.files.choices.enqueue({FileChoice::Failed, {}});
    clickChild(&w, "btnSfoglia01");
    QCOMPARE(edit(&w, "txtFile01")->text(), QString());
    QVERIFY(!button(&w, "btnApri01")->isEnabled());
    QCOMPARE(edit(&w, "txtDesc01")->text(), QStringLiteral("vecchio"));

    clickChild(&w, "btnApri02");
    QCOMPARE(t.opener.opened, QStringList{card});
    // Clearing a slot removes the path and keeps the description, just as a failed choice does.
    clickChild(&w, "imgCancella02");
    QCOMPARE(edit(&w, "txtFile02")->text(), QString());
    QCOMPARE(edit(&w, "txtDesc02")->text(), QStringLiteral("senza file"));
    QVERIFY(!button(&w, "btnApri02")->isEnabled());
}

void TestAttachments::slotsGoBackOnApplyAndAreStoredBySalva() {
    Desk d;
    d.store("Rossi");
    d.attach([&](QWidget* w) {
        // This marker word tells the window which form it works for; without it btnApplica hands
        // nothing back.
        QCOMPARE(w->findChild<QLabel*>("lblMemory")->text(), QStringLiteral("anagrafica"));
        d.t.files.choices.enqueue({FileChoice::Chosen, "/srv/doc/contratto.pdf"});
        clickChild(w, "btnSfoglia01");
        edit(w, "txtDesc01")->setText(" Contratto firmato ");
        edit(w, "txtDesc03")->setText("Foto");
        clickChild(w, "btnApplica");
    });
    QCOMPARE(d.label("lblFile01"), QStringLiteral("/srv/doc/contratto.pdf"));
    QCOMPARE(d.label("lblDesc01"), QStringLiteral("Contratto firmato"));
    QCOMPARE(d.label("lblDesc03"), QStringLiteral("Foto"));
    QVERIFY(!readBytes(d.t.path("Visitatori.pro")).contains("contratto")); // not yet saved
    clickChild(&d.form, "cmdSalva");
    const QByteArray record = readBytes(d.t.path("Visitatori.pro"));
    // The slots are the last six fields of the record, 251 bytes each: paths at 2537, 2788 and
    // 3039, descriptions at 3290, 3541 and 3792, ending at 4043. The path has 22 characters, hence
    // the length byte 0x16.
    QCOMPARE(record.mid(2537, 23), QByteArray("\x16/srv/doc/contratto.pdf"));
    // The literal is split after the length byte because C is a hexadecimal digit and would be
    // read as part of the escape. The blanks typed around the description are gone, which leaves
    // 17 characters, 0x11.
    QCOMPARE(record.mid(3290, 18), QByteArray("\x11"
                                              "Contratto firmato"));
    QCOMPARE(record.mid(3792, 5), QByteArray("\x04"
                                             "Foto"));
    // Slot 2 was never filled, so its length byte is zero.
    QCOMPARE(record.at(2788), '\0');

    // Browsing away and back shows them again.
    d.store("Verdi");
    clickChild(&d.form, "cmdPrimo");
    d.attach([](QWidget* w) {
        QCOMPARE(edit(w, "txtFile01")->text(), QStringLiteral("/srv/doc/contratto.pdf"));
        QCOMPARE(edit(w, "txtDesc03")->text(), QStringLiteral("Foto"));
        // Closes the window without applying, so the card stays as it was loaded.
        qobject_cast<QDialog*>(w)->reject();
    });
}

void TestAttachments::annullaLeavesTheFormAsItWas() {
    Desk d;
    d.attach([&](QWidget* w) {
        // All three slots are filled before cancelling, so a choice written straight through to
        // the form would show in one of the labels.
        for (const char* b : {"btnSfoglia01", "btnSfoglia02", "btnSfoglia03"}) {
            d.t.files.choices.enqueue({FileChoice::Chosen, QStringLiteral("/srv/") + b});
            clickChild(w, b);
        }
        clickChild(w, "btnAnnulla");
    });
    for (const char* name : {"lblFile01", "lblFile02", "lblFile03", "lblDesc01"})
        QCOMPARE(d.label(name), QString());

    // Without its marker word the window hands nothing back.
    TfrmAllegaCartella w(d.t.services, nullptr, {}, [](const AttachmentTexts&) {
        // QFAIL returns from this lambda alone, but the test is marked as failed all the same.
        QFAIL("handed back without the marker word");
    });
    w.show();
    clickChild(&w, "btnApplica");
    QVERIFY(w.isVisible());
}

void TestAttachments::pathsTheRecordCannotHoldAreRefused_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("why");
    // "/srv/" is 5 characters and 246 more make 251, one above the limit.
    QTest::newRow("251 bytes") << QStringLiteral("/srv/") + QString(246, u'x') << "troppo lungo";
    QTest::newRow("a Cyrillic folder")
        << QStringLiteral("/home/Документы/a.pdf") << "caratteri che l'archivio non può conservare";
}

void TestAttachments::pathsTheRecordCannotHoldAreRefused() {
    QFETCH(QString, path);
    QFETCH(QString, why);
    TestServices t;
    TfrmAllegaCartella w(t.services, nullptr, {"/srv/prima.pdf", "", "", "", "", ""},
                         [](const AttachmentTexts&) {});
    w.show();
    t.files.choices.enqueue({FileChoice::Chosen, path});
    clickChild(&w, "btnSfoglia01");
    QCOMPARE(t.messages.shown.size(), 1);
    QVERIFY(t.messages.last().text.startsWith(QStringLiteral("Attenzione: ")));
    QVERIFY(t.messages.last().text.contains(why));
    // A refused choice leaves the earlier path in place, unlike a failed one, which empties the
    // slot.
    QCOMPARE(edit(&w, "txtFile01")->text(), QStringLiteral("/srv/prima.pdf"));
}

void TestAttachments::onlyAnExistingLocalFileIsOpened_data() {
    // Whatever the archive file holds in a slot, written by anyone.
    QTest::addColumn<QString>("stored"); // "@" stands for the test folder
    QTest::addColumn<bool>("opened");
    QTest::newRow("a file of the folder") << "@/documento.pdf" << true;
    QTest::newRow("climbing out") << "../../etc/passwd" << false;
    QTest::newRow("an option") << "-v" << false;
    QTest::newRow("a web address") << "http://example.com/x.pdf" << false;
    QTest::newRow("a file URL") << "file:///etc/passwd" << false;
    // A file of this name does exist in the test folder, but a bare name would depend on the
    // current directory, so it is refused.
    QTest::newRow("a relative name") << "documento.pdf" << false;
    QTest::newRow("a missing file") << "@/manca.pdf" << false;
    // The path exists and is complete, yet it is a folder and not a file.
    QTest::newRow("a folder") << "@" << false;
}

void TestAttachments::onlyAnExistingLocalFileIsOpened() {
    QFETCH(QString, stored);
    QFETCH(bool, opened);
    TestServices t;
    writeBytes(t.path("documento.pdf"), "%PDF");
    // The folder is made anew for each row, so its path can be put in only here and not in the
    // data table.
    const QString path = QString(stored).replace(u'@', t.folder.root());
    TfrmAllegaCartella w(t.services, nullptr, {path, "", "", "", "", ""},
                         [](const AttachmentTexts&) {});
    w.show();
    clickChild(&w, "btnApri01");
    if (opened) {
        QCOMPARE(t.opener.opened, QStringList{path});
        QVERIFY(t.messages.shown.isEmpty());
        return;
    }
    QVERIFY(t.opener.opened.isEmpty());
    QCOMPARE(t.messages.shown,
             QList{Message::typed(MessageKind::Warning,
                                  QStringLiteral("Attenzione: il file allegato \"%1\" non "
                                                 "esiste oppure non è indicato con il percorso "
                                                 "completo di un file di questo computer."
                                                 "\n\r\n\rSceglierlo di nuovo con il pulsante "
                                                 "Sfoglia.")
                                      .arg(path))});
}

// The windows under test are widgets, so they need the full QApplication that this macro creates.
QTEST_MAIN(TestAttachments)
#include "TestAttachments.moc"
