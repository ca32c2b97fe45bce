#include "BefehlsLauf.h"
#include "HttpTestServer.h"
#include "TestOberflaeche.h"
#include "TestRegister.h"
#include "TestUmgebung.h"
#include "frame/FunktionenFuerINI.h"
#include "frame/Protokoll.h"
#include "internet/UpdateSuchen.h"

#include <QFileInfo>
#include <QTest>

using namespace kelvora;

class VersionPruefenBefehlTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void ausgabe_data();
    void ausgabe();

private:
    std::unique_ptr<test::HttpTestServer> server;
};

void VersionPruefenBefehlTest::initTestCase()
{
    server = std::make_unique<test::HttpTestServer>();
    QVERIFY2(server->Laeuft(), "der HTTP-Testserver startet nicht");
}

void VersionPruefenBefehlTest::ausgabe_data()
{
    QTest::addColumn<QString>("adresse"); // "aus": a port without a server; "zugang": user and password in it
    QTest::addColumn<QByteArray>("inhalt"); // empty: no file on the server
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("aus");
    QTest::addColumn<QString>("fehler"); // beginning of stderr
    QTest::newRow("neuer") << "Versionen.txt" << QByteArray("Kelvora=2015-06-01") << 0 << "neu\t01.06.2015\n"
                           << "";
    QTest::newRow("aktuell") << "Versionen.txt" << QByteArray("Kelvora 15.05.2015") << 0 << "aktuell\t15.05.2015\n"
                             << "";
    QTest::newRow("Server aus") << "aus" << QByteArray() << 1 << ""
                                << "Der Update-Server ist nicht erreichbar: Der Server 127.0.0.1 nimmt auf Port";
    QTest::newRow("Serverfehler") << "status/500/Versionen.txt" << QByteArray("Kelvora=2099-12-31") << 1 << ""
                                  << "Der Update-Server gibt die Versionsdatei nicht heraus: Der Server 127.0.0.1 "
                                     "meldet den Fehler 500 (Störung beim Server).";
    QTest::newRow("Zugangsdaten in der Adresse")
        << "zugang" << QByteArray() << 1 << ""
        << "Auf dem Update-Server gibt es die Versionsdatei nicht: http://***:***@127.0.0.1:";
    QTest::newRow("kein Server eingetragen") << "" << QByteArray() << 1 << ""
                                             << "Es ist kein Update-Server eingetragen.";
}

void VersionPruefenBefehlTest::ausgabe()
{
    QFETCH(QString, adresse);
    QFETCH(QByteArray, inhalt);
    QFETCH(int, code);
    QFETCH(QString, aus);
    QFETCH(QString, fehler);
    test::TestOberflaeche ui;
    test::TestDatenordner ordner;
    updateAnfrage() = UpdateAnfrage {};
    if (inhalt.isEmpty())
        server->DateiLoeschen(QStringLiteral("Versionen.txt"));
    else
        server->DateiSchreiben(QStringLiteral("Versionen.txt"), inhalt);
    QString url = adresse.isEmpty() ? QString() : server->Adresse(adresse);
    if (adresse == QLatin1String("aus"))
        url = QStringLiteral("http://127.0.0.1:%1/Versionen.txt").arg(test::FreierPort());
    else if (adresse == QLatin1String("zugang"))
        url = server->Adresse(QStringLiteral("Versionen.txt")).replace("://", "://nutzer:geheim@");
    QVERIFY(INISpeichern(QStringLiteral("Update"), QStringLiteral("Adresse"), url, true));
    // Searched today already: the command runs all the same.
    QVERIFY(INISpeichern(QStringLiteral("Programm"), QStringLiteral("LetzteUpdateSuche"), QStringLiteral("46360")));

    const test::Lauf l = test::Kelvora({ "version-pruefen", "--datenordner", ordner.Pfad() });
    QCOMPARE(l.code, code);
    QCOMPARE(l.aus, aus);
    QVERIFY2(fehler.isEmpty() ? l.fehler.isEmpty() : l.fehler.startsWith(fehler), qPrintable(l.fehler));
    // Nothing was asked on the screen, and no log keeps a password.
    QVERIFY(ui.meldungen.isEmpty());
    QVERIFY(!QString::fromUtf8(ordner.Roh(QStringLiteral("Fehlerprotokoll.txt"))
                + ordner.Roh(QFileInfo(TagesprotokollPfad()).fileName()))
            .contains(QLatin1String("heim")));
    updateAnfrage() = UpdateAnfrage {};
}

KELVORA_TEST(VersionPruefenBefehlTest)
#include "tst_VersionPruefenBefehl.moc"
