// The drive tool's own contract, run as a user runs it: its exit status, its
// errors and what it prints, against the program built here.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A status of -1 stands for a program that did not finish in time or did not exit normally.
struct Outcome {
    int status = -1;
    QString out, err;
    QStringList Lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

Outcome Exec(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Added on top of the inherited environment, so that a script can name the source folder as
    // ${SRC}.
    env.insert(QStringLiteral("SRC"), QStringLiteral(MV_SOURCE_DIR));
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.write(input);
    // Closing the channel gives the program its end of input; one that reads its script from
    // standard input would otherwise wait until the time limit below.
    p.closeWriteChannel();
    Outcome r;
    // The limit is in milliseconds, four minutes. A program that fails to start or runs past it
    // yields the default outcome, status -1 with no output, which fails the status checks of the
    // tests.
    if (!p.waitForFinished(240000)) return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString Tool(const char* name) { return QStringLiteral(MV_TOOLS_DIR "/") + QLatin1String(name); }

Outcome Drive(const QByteArray& script, QStringList args = {}) {
    // The "-" comes after the options and makes the tool read the script from standard input,
    // where Exec writes it.
    args << QStringLiteral("-");
    return Exec(Tool("drive"), args, script);
}

QString Example(const char* name) { return QStringLiteral(MV_SOURCE_DIR "/examples/") + QLatin1String(name); }

QString WithoutWindowRects(QString out) {
    // Takes out the key together with its list of integers. The comma next to it stays behind,
    // which does no harm as both texts under comparison go through the same replacement.
    static const QRegularExpression rects(QStringLiteral("\"(draw|plot|outer)_rect\":\\[[-0-9,]*\\]"));
    return out.replace(rects, QString());
}

TEST(Drive, DumpPrintsTheObjectOfTheDumpTool) {
    for (const char* file : {"eutectic.bin", "bi_pb_sn_450K.ter", "bi_pb_sn.t3d"}) {
        SCOPED_TRACE(file);
        const Outcome driven = Drive("open \"" + Example(file).toUtf8() + "\"\ndump\n");
        const Outcome dumped = Exec(Tool("dump"), {Example(file)});
        ASSERT_EQ(driven.status, 0) << driven.err.toStdString();
        ASSERT_EQ(dumped.status, 0);
        // dump never shows the main window: the rectangles of the drawing
        // area and of the plot belong to the drive's window alone.
        EXPECT_EQ(WithoutWindowRects(driven.out), WithoutWindowRects(dumped.out));
        // Comparing two booleans checks both directions: the 3D view must be there for the .t3d
        // file and must not be there for the other two.
        EXPECT_EQ(driven.out.contains(QLatin1String("\"view3d\":{\"modelview\":[")),
                  QString::fromLatin1(file).endsWith(QLatin1String(".t3d")));
    }
}

struct ErrorCase {
    const char* script;
    const char* error;  // what standard error must hold
};

// Each script stops at its faulty line with exit status 2, and a syntax error
// stops it before anything runs.
TEST(Drive, ErrorsStopTheScriptWithTheirLine) {
    const ErrorCase cases[] = {
        {"menu Enregistrer1\n", "drive: line 1: Enregistrer1 is disabled"},
        {"# comment\n\nstate Diagram.Fichier1\nmenu Normal1\n", "drive: line 4: Normal1 cannot be reached: Affichage is disabled"},
        {"state Diagram.Fichier1\nstate \"Diagram.Fichier1\n", "drive: line 2: a quoted word has no closing quote"},
        {"state Diagram.Fichier1\nfrobnicate\n", "drive: line 2: unknown command \"frobnicate\""},
        {"set Diagram.EditOuvrirTxt\n", "drive: line 1: usage: set FORM.CONTROL VALUE"},
        {"end\n", "drive: line 1: end without modal"},
        {"result 1\n", "drive: line 1: result outside a modal block"},
        {"wait 1\nmodal DlgDiagPref\n  result 1\n", "drive: line 2: modal DlgDiagPref has no end"},
        {"open ${DRIVE_TEST_UNSET_VARIABLE}\n", "drive: line 1: ${DRIVE_TEST_UNSET_VARIABLE} is not set"},
        {"click Nowhere.BtOk\n", "drive: line 1: unknown form \"Nowhere\""},
        {"click DlgDiagPref.Nothing\n", "drive: line 1: form DlgDiagPref has no control \"Nothing\""},
        {"click DlgDiagPref.BtOk\n", "drive: line 1: BtOk: its form DlgDiagPref is not shown"},
        {"set Diagram.TrackBarCoefRotation 10\n", "drive: line 1: TrackBarCoefRotation is hidden"},
        {"click Diagram.TB_Enregistrer\n", "drive: line 1: TB_Enregistrer is disabled"},
        {"click Diagram.StatusBar\n", "drive: line 1: StatusBar (TStatusBar) cannot be clicked"},
        {"modal DlgDiagPref\n  click DlgDiagPref.Label1\nend\nmenu langue2\n",
         "drive: line 2: Label1: it does nothing on a click"},
        {"start\nclick Splash_dlg.LbName\nstate Diagram.Fichier1\nclick Splash_dlg.LbName\n",
         "drive: line 4: LbName: its form Splash_dlg is not shown"},
        {"screenshot /tmp/x.png Splash_dlg\n", "drive: line 1: Splash_dlg is not shown"},
        {"key Diagram Hyper+Q\n", "drive: line 1: unknown key \"Hyper+Q\""},
        {"mouse Diagram.ClientArea press 5 -1\n", "drive: line 1: 5, -1 is outside ClientArea"},
        {"mouse Diagram.ClientArea drag 5 5\n", "drive: line 1: unknown mouse action \"drag\""},
        {"start\nstart\n", "drive: line 2: the program is already started"},
        {"modal DlgDiagPref\n  menu Ouvrir1\nend\nmenu langue2\n", "drive: line 2: Ouvrir1 is behind the modal form DlgDiagPref"},
        {"modal DlgDiagPref\n  set DlgDiagPref.RG_Langue 2\nend\nmenu langue2\n",
         "drive: line 2: RG_Langue: index 2 is out of range (the control has 2 entries)"},
        {"modal DlgDiagPref\n  set DlgDiagPref.EditOuvrirTxt x\nend\nmenu langue2\n",
         "drive: line 1: modal DlgDiagPref: the form is still open at the end of its block"},
        {"modal DlgDiagPref\n  result 1\nend\n", "drive: line 1: modal DlgDiagPref: the form was never shown modally"},
        {"answer box ok\n", "drive: line 1: answer box was never used"},
        {"answer print maybe\n", "drive: line 1: answer print takes 1 or 0"},
        {"answer dialog yes\nmenu Aide1\n", "drive: line 1: answer dialog yes: the dialog"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome r = Drive(c.script);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.error))) << r.err.toStdString();
        // The scripts for these two errors begin with a valid state command, which would print a
        // line if it ran. Empty output thus shows that the whole script is parsed before its first
        // command is executed.
        if (QByteArray(c.error).contains("quote") || QByteArray(c.error).contains("unknown command")) {
            EXPECT_TRUE(r.out.isEmpty()) << "a syntax error runs nothing";
        }
    }
}

// The error inside a modal block closes the form as a Cancel: the handler that
// showed it goes on, the language stays.
TEST(Drive, AnErrorInAModalBlockCancelsTheForm) {
    // A settings folder of its own lets the test read what the program wrote when it ended,
    // without touching another run's settings.
    QTemporaryDir dir;
    const Outcome r = Drive("modal DlgDiagPref\n  set DlgDiagPref.RG_Langue 0\n  click DlgDiagPref.Nothing\nend\n"
                            "menu langue2\n",
                            {QStringLiteral("--settings"), dir.path()});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QLatin1String("drive: line 3: form DlgDiagPref has no control \"Nothing\"")));
    QFile ini(dir.filePath(QStringLiteral("morvanel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The block had already chosen entry 0 when the error came. The same choice confirmed with
    // BtOk stores Langue=0, as SettingsFolderIsUsedInPlaceAndKept checks, so a 1 here shows that
    // the choice was dropped.
    EXPECT_TRUE(ini.readAll().contains("Langue=1"));
}

TEST(Drive, WaitLetsTheClockTick) {
    // The wait has to outlast one step of the clock, which shows seconds; with a shorter one both
    // states could print the same time.
    const Outcome r = Drive("state Diagram.StatusBar\nwait 1100\nstate Diagram.StatusBar\n");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_NE(lines[0], lines[1]);
    // The status bar's value is an array of two strings, the second being the time as hh:mm:ss.
    // Without this check, a change in the first string alone would satisfy the comparison above.
    static const QRegularExpression clock(QStringLiteral("\"value\":\\[\"[^\"]*\",\"\\d\\d:\\d\\d:\\d\\d\"\\]"));
    EXPECT_TRUE(clock.match(lines[1]).hasMatch()) << lines[1].toStdString();
}

// A script from a file, from "-" and from standard input without an argument.
TEST(Drive, ReadsTheScriptFromAFileOrStandardInput) {
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("s.drive"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The trailing comment is part of the test: the output must be the same as for the bare
    // command in the two runs from standard input.
    f.write("state Diagram.Ouvrir1 # the first item\n");
    // Closing writes out the buffered text, which the tool started below must find in the file.
    f.close();
    // The whole line is compared as text, so the order of the keys, the nulls and the final line
    // break are fixed as well.
    const QString want = QStringLiteral("{\"name\":\"Ouvrir1\",\"class\":\"TMenuItem\",\"value\":null,"
                                        "\"caption\":\"&Ouvrir\",\"enabled\":true,\"visible\":true,\"checked\":null}\n");
    EXPECT_EQ(Exec(Tool("drive"), {script}).out, want);
    EXPECT_EQ(Exec(Tool("drive"), {}, "state Diagram.Ouvrir1\n").out, want);
    EXPECT_EQ(Drive("state Diagram.Ouvrir1\n").out, want);
    // An option the tool does not know ends with 2, the same status as an error in a script.
    EXPECT_EQ(Exec(Tool("drive"), {QStringLiteral("--bogus")}).status, 2);
}

// --settings DIR: the settings file and the language files live in DIR itself,
// which keeps what the program left there for the next start.
TEST(Drive, SettingsFolderIsUsedInPlaceAndKept) {
    QTemporaryDir dir;
    // The folder does not exist yet, so the first run has to create it before it can leave its
    // files there.
    const QString settings = dir.filePath(QStringLiteral("mine"));
    const Outcome first = Drive("modal DlgDiagPref\n  set DlgDiagPref.RG_Langue 0\n  click DlgDiagPref.BtOk\nend\n"
                            "menu langue2\n",
                            {QStringLiteral("--settings"), settings});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(QFile::exists(settings + QStringLiteral("/morvanel.eng")));
    QFile ini(settings + QStringLiteral("/morvanel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_TRUE(text.contains("Langue=0")) << text.toStdString();
    EXPECT_TRUE(text.contains("[Form]")) << "the close writes the window's settings";
    // The second run sets nothing itself. The English caption can only come from the language that
    // the first run stored, which shows that the folder was neither replaced nor emptied in
    // between.
    const Outcome second = Drive("state Diagram.Fichier1\n", {QStringLiteral("--settings"), settings});
    EXPECT_TRUE(second.out.contains(QLatin1String("\"caption\":\"&File\""))) << second.out.toStdString();
}

// --expect: the comparison that the project's scripts rely on fails where it must.
TEST(Drive, ExpectComparesWhatWasPrinted) {
    QTemporaryDir dir;
    // Writes the expected text over the previous one, runs the script against it and returns the
    // tool's status: 0 for a match, 1 for a difference. The file check is an EXPECT because an
    // ASSERT returns without a value, which a lambda returning a status does not allow.
    auto check = [&](const QByteArray& expected, const QByteArray& script) {
        const QString file = dir.filePath(QStringLiteral("e.expected"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(expected);
        f.close();
        return Drive(script, {QStringLiteral("--expect"), file}).status;
    };
    // Prints two lines, so an expected text needs two rows to match; {} serves as the row for a
    // line whose content does not matter to the case.
    const QByteArray state = "state Diagram.Fichier1\nstate Diagram.StatusBar\n";
    // Covers what must be accepted: a comment row, objects that name only some of the printed
    // keys, a null, and a pattern inside an array for the clock, whose value changes from run to
    // run.
    EXPECT_EQ(check("# a subset\n{\"caption\":\"&Fichier\",\"checked\":null}\n{\"value\":[\"\",{\"$match\":\".*\"}]}\n",
                    state),
              0);
    EXPECT_EQ(check("{\"caption\":\"&File\"}\n{}\n", state), 1);                  // a value differs
    EXPECT_EQ(check("{\"caption\":\"&Fichier\"}\n", state), 1);                   // a line too many printed
    EXPECT_EQ(check("{}\n{}\n{}\n", state), 1);                                   // a line not printed
    EXPECT_EQ(check("{\"nothing\":1}\n{}\n", state), 1);                          // a key missing
    EXPECT_EQ(check("{}\n{\"value\":[\"\"]}\n", state), 1);                       // an array of another length
    EXPECT_EQ(check("{}\n{\"value\":[\"\",{\"$match\":\"^x$\"}]}\n", state), 1);  // no match
    EXPECT_EQ(check("{\"nothing\":{\"$absent\":true}}\n{}\n", state), 0);        // a key that must be missing
    // The counterpart of the case above: caption is printed, so requiring its absence must fail.
    EXPECT_EQ(check("{\"caption\":{\"$absent\":true}}\n{}\n", state), 1);
    // The script itself fails with status 2, yet the tool returns 0: with --expect the status
    // tells whether the outcome was the expected one, and an error can be expected like any
    // output.
    EXPECT_EQ(check("!exit 2\n!stderr Enregistrer1 is disabled\n", "menu Enregistrer1\n"), 0);
    EXPECT_EQ(check("!exit 2\n!stderr Ouvrir1\n", "menu Enregistrer1\n"), 1);
    // An empty expected file still demands status 0 and no output, so the script's status of 2 is
    // a difference.
    EXPECT_EQ(check("", "menu Enregistrer1\n"), 1);
    EXPECT_EQ(check("{\"caption\":\"${DRIVE_TEST_CAPTION}\"}\n{}\n", state), 1);  // unset variable
}

}  // namespace
