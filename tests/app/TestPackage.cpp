#include "Files.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace quarvenda::test;

namespace {

struct Run {
    int code = -1;
    QString out;
};

Run run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(600000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

bool have(const char* tool) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

} // namespace

// The Debian package as cpack makes it from this build.
class TestPackage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void holdsTheProgramItsDesktopEntryIconsMetainfoAndManual();
    void itsDesktopEntryAndMetainfoValidate();
    void lintianFindsNoError();

private:
    TempFolder m_out;
    QString m_deb;
    QStringList m_files;
};

void TestPackage::initTestCase() {
    if (!have("dpkg-deb") || !have("dpkg-shlibdeps"))
        QSKIP("dpkg-deb and dpkg-shlibdeps (dpkg-dev) are needed to make the package");
    const Run made =
        run(QStringLiteral(CPACK), {"-G", "DEB", "--config", CPACK_CONFIG, "-B", m_out.root()});
    QVERIFY2(made.code == 0, qPrintable(made.out));
    const QStringList debs = QDir(m_out.root()).entryList({"*.deb"});
    QCOMPARE(debs, QStringList{QStringLiteral("quarvenda_%1_amd64.deb").arg(VERSION)});
    m_deb = m_out.path(debs.first());
    const Run listed = run("dpkg-deb", {"-c", m_deb});
    QCOMPARE(listed.code, 0);
    for (const QString& line : listed.out.split(u'\n', Qt::SkipEmptyParts))
        m_files << line.section(u' ', -1).mid(1); // "./usr/bin/x" → "/usr/bin/x"
    QCOMPARE(run("dpkg-deb", {"-x", m_deb, m_out.path("root")}).code, 0);
}

void TestPackage::holdsTheProgramItsDesktopEntryIconsMetainfoAndManual() {
    for (const char* file :
         {"/usr/bin/quarvenda", "/usr/share/applications/it.quarvenda.Quarvenda.desktop",
          "/usr/share/metainfo/it.quarvenda.Quarvenda.metainfo.xml",
          "/usr/share/icons/hicolor/scalable/apps/it.quarvenda.Quarvenda.svg",
          "/usr/share/icons/hicolor/48x48/apps/it.quarvenda.Quarvenda.png",
          "/usr/share/icons/hicolor/256x256/apps/it.quarvenda.Quarvenda.png",
          "/usr/share/quarvenda/Guida.pdf", "/usr/share/doc/quarvenda/copyright",
          "/usr/share/man/man1/quarvenda.1.gz"})
        QVERIFY2(m_files.contains(QString::fromLatin1(file)), file);
    // No settings file: the program makes one in each user's data folder.
    for (const QString& file : m_files)
        QVERIFY2(!file.endsWith(u"unins000.dll"), qPrintable(file));
    QVERIFY(readBytes(m_out.path("root/usr/share/quarvenda/Guida.pdf")).startsWith("%PDF"));
    QVERIFY(readBytes(m_out.path("root/usr/share/icons/hicolor/48x48/apps/"
                                 "it.quarvenda.Quarvenda.png"))
                .startsWith("\x89PNG"));
    const QString depends = run("dpkg-deb", {"-f", m_deb, "Depends"}).out;
    for (const char* package : {"libqt6widgets6", "libzip4", "libxlsxwriter4", "qt6-qpa-plugins"})
        QVERIFY2(depends.contains(QString::fromLatin1(package)), qPrintable(depends));
    // Those two are opened when first used, not when the program starts.
    const QString needed = run("objdump", {"-p", m_out.path("root/usr/bin/quarvenda")}).out;
    QVERIFY2(needed.contains(u"NEEDED               libQt6Widgets.so.6"), qPrintable(needed));
    for (const char* library : {"libzip.so", "libxlsxwriter.so"})
        QVERIFY2(!needed.contains(QString::fromLatin1(library)), library);
    const QString entry =
        QString::fromUtf8(readBytes(m_out.path("root/usr/share/applications/"
                                               "it.quarvenda.Quarvenda.desktop")));
    for (const char* line : {"Name=Quarvenda",
                             "Comment=Registro delle visite e archivio dei Visitatori per la "
                             "reception",
                             "Exec=quarvenda", "Icon=it.quarvenda.Quarvenda", "Categories=Office;"})
        QVERIFY2(entry.split(u'\n').contains(QString::fromUtf8(line)), line);
}

void TestPackage::itsDesktopEntryAndMetainfoValidate() {
    if (!have("desktop-file-validate") || !have("appstreamcli"))
        QSKIP("desktop-file-utils and appstream are needed to validate");
    const Run entry =
        run("desktop-file-validate",
            {m_out.path("root/usr/share/applications/it.quarvenda.Quarvenda.desktop")});
    QVERIFY2(entry.code == 0 && entry.out.trimmed().isEmpty(), qPrintable(entry.out));
    const Run metainfo = run("appstreamcli", {"validate", "--no-net",
                                              m_out.path("root/usr/share/metainfo/"
                                                         "it.quarvenda.Quarvenda.metainfo.xml")});
    QVERIFY2(metainfo.code == 0, qPrintable(metainfo.out));
}

void TestPackage::lintianFindsNoError() {
    if (!have("lintian"))
        QSKIP("lintian is needed to check the package");
    const Run lint = run("lintian", {m_deb});
    QVERIFY2(lint.code == 0, qPrintable(lint.out));
    for (const QString& line : lint.out.split(u'\n'))
        QVERIFY2(!line.startsWith(u"E:") && !line.startsWith(u"W:"), qPrintable(line));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "TestPackage.moc"
