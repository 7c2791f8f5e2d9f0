// Language files, translation of every form by tag, messages by number, help
// and the data-file viewer.
#include "Ecran/u_wait.h"
#include "dialogs/u_select_pt_exp.h"
#include "dialogs/u_table_element.h"
#include "diagram2d/u_dlg_choixSub.h"
#include "platform/encoding.h"
#include "platform/exceptions.h"
#include "platform/launch.h"
#include "platform/profile.h"
#include "shell/client_area.h"
#include "shell/forms.h"
#include "shell/interf_about.h"
#include "shell/interf_diagram.h"
#include "shell/interf_liste.h"
#include "shell/language.h"
#include "shell/u_diag_pref.h"
#include "platform/utiles.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QToolBar>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QThread>
#include <filesystem>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Reads a language file from the source tree, so the tests compare the program's copies with the
// file as it is maintained and not with another product of the build.
std::string SourceResource(const char* name) { return ReadFile(std::string(MV_SOURCE_DIR) + "/resources/" + name); }

// Returns the bytes of a compiled-in text undecoded, which lets callers compare them with a source
// file or decode them from CP1252 themselves. A failed open is reported with EXPECT_TRUE because
// the ASSERT macros of GoogleTest need a function that returns void; the caller then goes on with
// an empty string.
std::string BuiltInBytes(int language) {
    QFile f(BuiltInLanguageFile(language));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << BuiltInLanguageFile(language).toStdString();
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// Collects the numbers of the [LANGUE] section and drops the texts. A number that the section
// repeats counts once in the set, and std::stoi throws on a key that does not begin with a number,
// which fails the test that called.
std::set<int> KeysOf(const std::string& text) {
    std::set<int> keys;
    for (const auto& [key, value] : GetProfileSectionFromText("LANGUE", text)) keys.insert(std::stoi(key));
    return keys;
}

// Records the programs that would be started; `fails` lists those that cannot be.
struct StartRecorder {
    struct Start {
        QString program;
        QStringList arguments;
    };
    // Holds the attempts in the order they were made, including those that were answered with a
    // failure.
    std::vector<Start> starts;
    // Compared with the program name exactly as the starter receives it, so an entry must have the
    // same case and blanks.
    QStringList fails;
    // The starter keeps a pointer to this object, so a recorder has to stay where it was built and
    // must not be copied or moved while it is installed. As long as it lives, no real program is
    // started through the hook.
    StartRecorder() {
        SetProgramStarter([this](const QString& program, const QStringList& arguments) {
            // Recorded before the result is worked out, so a refused start shows up in the list
            // too. The fallback test relies on this: a failing editor followed by the desktop
            // opener gives two entries.
            starts.push_back({program, arguments});
            // An empty program name fails without being listed, so a test with no editor set needs
            // no entry of its own.
            return !program.isEmpty() && !fails.contains(program);
        });
    }
    // Takes the hook away before the object goes, because the installed lambda would otherwise
    // point to a dead recorder when the next test starts a program.
    ~StartRecorder() { SetProgramStarter(nullptr); }
};

}  // namespace

// ---- the files ----

TEST(LanguageFiles, HoldEveryKeyInCp1252WithCrLf) {
    // The expected numbers are written out here and compared as whole sets, so a key too many
    // fails just like a missing one. Whoever adds a text to the language files has to add its
    // number here as well.
    std::set<int> expected;
    // Both ends belong to the range: range(1200, 1206) inserts seven numbers. The set is captured
    // by reference, so a later call extends what has been collected so far.
    auto range = [&](int from, int to) {
        for (int k = from; k <= to; ++k) expected.insert(k);
    };
    range(1200, 1206);
    for (int k : {1550, 1600, 1610, 1650, 1660}) expected.insert(k);
    range(2500, 2504);
    // The ranges break off where a number has no text: 2505, 2518 and 2522 are left out between
    // these calls, and a file that held one of them would fail the comparison.
    range(2506, 2517);
    range(2519, 2521);
    range(2523, 2537);
    range(2600, 2604);
    range(2610, 2617);
    range(2620, 2648);
    for (int k : {26451, 3000, 3001, 6000, 6010, 6030}) expected.insert(k);
    range(6050, 6084);
    // Takes the one gap out of the range inserted just before, so 6071 and 6073 stay while 6072
    // must not appear. It has to follow that range call, which would put the number back.
    expected.erase(6072);
    for (int k : {60511, 60512, 60651, 60741, 7000, 7010, 7011, 7015, 7020, 7021}) expected.insert(k);
    for (int k : {20000, 30027, 30028, 30100, 31010, 31011}) expected.insert(k);
    range(30000, 30005);
    range(30020, 30024);
    range(30030, 30035);
    range(30200, 30202);
    range(30210, 30214);

    const std::string eng = SourceResource("morvanel.eng");
    const std::string fra = SourceResource("morvanel.fra");
    // The French file is compared before the unit texts join the set. With the order changed, the
    // test would ask for 40000 to 40003 in French too.
    EXPECT_EQ(KeysOf(fra), expected);
    // The English file also holds the four unit texts.
    range(40000, 40003);
    EXPECT_EQ(KeysOf(eng), expected);

    for (const std::string* text : {&eng, &fra}) {
        // Stops here on an empty text, because size() - 2 would wrap around to a huge position and
        // substr would throw instead of giving a readable failure.
        ASSERT_FALSE(text->empty());
        EXPECT_EQ(text->substr(text->size() - 2), "\r\n");
        for (size_t i = 0; i < text->size(); ++i) {
            // Looking one past a CR at the very end is allowed: a const std::string gives the
            // terminating null there, which is not a line feed, so a file cut off after its CR
            // fails here.
            if ((*text)[i] == '\r') EXPECT_EQ((*text)[i + 1], '\n') << "lone CR at " << i;
            if ((*text)[i] == '\n') EXPECT_EQ((*text)[i - 1], '\r') << "lone LF at " << i;
        }
    }
    // French letters are single CP1252 bytes, not UTF-8 sequences.
    EXPECT_NE(fra.find("30005=Fichier d'aide non trouv\xE9\r\n"), std::string::npos);
    // The letter é is the single byte E9 in CP1252 and the pair C3 A9 in UTF-8. Finding the pair
    // would mean that an editor had saved the file in the wrong encoding.
    EXPECT_EQ(fra.find("\xC3\xA9"), std::string::npos);
}

// The language numbers are the ones used throughout: 0 is English and 1 is French, for the
// built-in texts as for ApplyLanguage and the stored setting.
TEST(LanguageFiles, CompiledInTextsAreTheFilesByteForByte) {
    EXPECT_EQ(BuiltInBytes(0), SourceResource("morvanel.eng"));
    EXPECT_EQ(BuiltInBytes(1), SourceResource("morvanel.fra"));
}

// Starts from a folder with one altered and one empty file, since those are the two states a check
// for mere existence would leave alone. The contents are then compared in full with the source
// files.
TEST(LanguageFiles, WrittenIntoTheSettingsFolderAtEveryStart) {
    const std::string folder = TestCacheFolder() + "/Quintaveil";
    // A file edited since the last start is replaced, and so is one that a
    // crash left empty (the files are not flushed to the disk as they are
    // written: the next start writes them again).
    WriteFile(folder + "/morvanel.fra", "[LANGUE]\r\n2500=Edited\r\n");
    WriteFile(folder + "/morvanel.eng", "");
    EXPECT_TRUE(ExtractLanguageFiles("morvanel"));
    EXPECT_EQ(ReadFile(folder + "/morvanel.eng"), SourceResource("morvanel.eng"));
    EXPECT_EQ(ReadFile(folder + "/morvanel.fra"), SourceResource("morvanel.fra"));
    // Nothing but the two files is left behind.
    std::set<std::string> names;
    // Directory entries come in no fixed order, so the names go into a set. Comparing the whole
    // set also catches a temporary file that the writing left behind.
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"morvanel.eng", "morvanel.fra"}));

    // Resource names ignore case; a base without texts is an error at start.
    EXPECT_TRUE(ExtractLanguageFiles("MORVANEL"));
    // The name selects the texts to write, and one that has none must throw. A result of false
    // would not satisfy this check.
    EXPECT_THROW(ExtractLanguageFiles("nosuchbase"), Exception);
}

// Looks up single messages by file and number. A lookup that finds nothing gives "Message N° " and
// the number, in the same words for both languages, so callers get a text to show in each of these
// cases.
TEST(MessageText, ByNumberFromEitherLanguageAndMissingNumbers) {
    // The paths below point at the extracted files, so without them the first rows would fail with
    // the fallback text and hide the real cause. Hence ASSERT and not EXPECT.
    ASSERT_TRUE(ExtractLanguageFiles("morvanel"));
    const QString folder = FromPath(TestCacheFolder() + "/Quintaveil");
    const QString eng = folder + "/morvanel.eng", fra = folder + "/morvanel.fra";
    const std::string custom = TestCacheFolder() + "/custom.lng";
    // Puts the reading rules into one small file: a comment ahead of the section, a stored "x",
    // blanks around the key and around the value, and a number given twice.
    WriteFile(custom, "; a comment\r\n[LANGUE]\r\n30005=x\r\n30000 =  Spaced  \r\n30001=first\r\n30001=second\r\n");

    // Some rows pin down details of the stored text: the double ampersand of 30034 comes back as
    // it is, not reduced to one, and 40001 has a text in English but falls back to its number in
    // French.
    const struct {
        QString file;
        int n;
        QString text;
    } cases[] = {
        {eng, 30005, QStringLiteral("Help file not found")},
        {fra, 30005, QStringLiteral("Fichier d'aide non trouvé")},
        {eng, 20000, QStringLiteral("Printing ...")},
        {fra, 30022, QStringLiteral("Certaines valeurs ont été supprimées du fait d'une impossibilité de calcul")},
        {eng, 30034, QStringLiteral("Automatic (B&&W)")},
        {eng, 31011, QStringLiteral("The fi1le will be open with a default program (Notepad).")},
        {fra, 31011, QStringLiteral("Le fichier sera ouvert avec l'éditeur par défaut (Bloc-notes).=======")},
        {eng, 40001, QStringLiteral("w - Mass Fraction")},
        {fra, 40001, QStringLiteral("Message N° 40001")},
        {eng, 29999, QStringLiteral("Message N° 29999")},
        {fra, 2500, QStringLiteral("&Fichier")},
        // The compiled-in texts, used when the settings folder cannot be written.
        {BuiltInLanguageFile(0), 31010, QStringLiteral("There is a problem with a program you choose:")},
        {BuiltInLanguageFile(1), 30035, QStringLiteral("Manuel")},
        // A stored "x" counts as missing; blanks are trimmed; the first entry counts.
        {FromPath(custom), 30005, QStringLiteral("Message N° 30005")},
        {FromPath(custom), 30000, QStringLiteral("Spaced")},
        {FromPath(custom), 30001, QStringLiteral("first")},
        {folder + "/missing.lng", 30005, QStringLiteral("Message N° 30005")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageText(c.file, c.n), c.text) << c.file.toStdString() << " " << c.n;
}

// ---- translation ----

namespace {

// One text on screen with its wording in both languages. The text is a function and not a string,
// so the same list can be read again after each switch and shows what the control holds at that
// moment.
struct Shown {
    // Printed when a comparison fails; entries marked "(no tag)" are expected to read the same in
    // both languages.
    const char* what;
    std::function<QString()> text;
    QString english, french;
};

// Chooses controls of many classes on each form. Entries without a tag have their design text in
// both columns, so they check that a switch leaves such controls alone: the hint "Inverser la
// base" stays French in the English interface. The functions keep the pointer d, so the list must
// not be used after the main form has been rebuilt.
std::vector<Shown> SampleOfEveryForm(TDiagram* d) {
    return {
        // Main form: menus, tool bars, tool buttons, actions, 3D pop-up menus.
        {"main caption (no tag)", [d] { return d->windowTitle(); }, "Morvanel", "Morvanel"},
        {"Fichier1", [d] { return d->Fichier1->Caption(); }, "&File", "&Fichier"},
        {"Voir1", [d] { return d->Voir1->Caption(); }, "&View", "&Voir"},
        {"Options1", [d] { return d->Options1->Caption(); }, "&Options", "&Options"},
        {"Normal1", [d] { return d->Normal1->Caption(); }, "&Standard", "&Standard"},
        {"Apropos1", [d] { return d->Apropos1->Caption(); }, "&About...", "A &propos..."},
        {"Donnees1", [d] { return d->Donnees1->Caption(); }, "&Data", "&Données"},
        {"MenuLigneT3D", [d] { return d->MenuLigneT3D->Caption(); }, "Lines", "Lignes"},
        {"Barresdoutils1", [d] { return d->Barresdoutils1->Caption(); }, "&Toolbars", "&Barres d'outils"},
        {"ToolBar3", [d] { return d->ToolBar3->Caption(); }, "Ternary", "Ternaire"},
        {"Action_3D_TB", [d] { return d->Action_3D_TB->Caption(); }, "3D", "3D"},
        {"Action_GrandesIcones", [d] { return d->Action_GrandesIcones->Caption(); }, "Large Buttons",
         "Grandes icônes"},
        {"ToolButton1 hint", [d] { return d->ToolButton1->Hint(); }, "Open", "Ouvrir"},
        {"TB_TER_Droite hint", [d] { return d->TB_TER_Droite->Hint(); }, "Rotation on right", "Rotation à droite"},
        {"ToolButton3D_Animation hint", [d] { return d->ToolButton3D_Animation->Hint(); }, "Start animation",
         "Démarrer l'animation"},
        {"ToolButtonInvBase hint (no tag)", [d] { return d->ToolButtonInvBase->Hint(); }, "Inverser la base",
         "Inverser la base"},
        {"SpeedButton3D_Couleur hint", [d] { return d->SpeedButton3D_Couleur->Hint(); }, "Background",
         "Arrière-plan"},
        {"SpeedButton3D_Couleur caption", [d] { return d->SpeedButton3D_Couleur->Caption(); }, "n", "n"},
        {"MenuItem_3DVueD", [d] { return d->MenuItem_3DVueD->Caption(); }, "Top view", "Vue de dessus"},
        {"MenuItem_PlanCoupe", [d] { return d->MenuItem_PlanCoupe->Caption(); }, "Modify", "Modifier"},
        {"MaskOff1 (no tag)", [d] { return d->MaskOff1->Caption(); }, "&Mask", "&Mask"},
        // Preferences.
        {"DlgDiagPref caption", [] { return DlgDiagPref->Caption(); }, "Select preferences",
         "Sélection des préférences"},
        {"BtOk caption", [] { return DlgDiagPref->BtOk->Caption(); }, "&Ok", "&Valider"},
        {"BtOk hint", [] { return DlgDiagPref->BtOk->Hint(); }, "&Ok", "&Valider"},
        {"RG_Langue", [] { return DlgDiagPref->RG_Langue->Caption(); }, "Language", "Langue"},
        {"GroupBoxMaillage3D", [] { return DlgDiagPref->GroupBoxMaillage3D->Caption(); }, "3D mesh", "Maillage 3D"},
        {"Label1", [] { return DlgDiagPref->Label1->Caption(); }, "The default program is Notepad (notepad.exe)",
         "Le programme par défaut est Bloc-notes (notepad.exe)"},
        // File choice: the form has no tag, its buttons have.
        {"DlgListe caption (no tag)", [] { return DlgListe->Caption(); }, "Choix d'un système", "Choix d'un système"},
        {"DlgListe SpeedButton2", [] { return DlgListe->SpeedButton2->Caption(); }, "&Cancel", "&Annuler"},
        // About box, points dialog, sub-triangle dialog.
        {"Splash_dlg caption", [] { return Splash_dlg->Caption(); }, "About", "A propos de ..."},
        {"DlgSelectPtExp caption", [] { return DlgSelectPtExp->Caption(); }, "Experimental points display",
         "Visualisation points expérimentaux"},
        {"ChoixSubTernaire caption", [] { return ChoixSubTernaire->Caption(); }, "Domain definition",
         "Définition du domaine"},
        // The wait box carries no tags.
        {"Dlg_wait caption (no tag)", [] { return Dlg_wait->Caption(); }, "Dialogue", "Dialogue"},
    };
}

}  // namespace

using Translation = FormsTest;

// Goes from French to English and back again. The way back matters: it shows that texts are found
// by tag each time and do not depend on what the control showed before.
TEST_F(Translation, SwitchingTheLanguageRetranslatesEveryForm) {
    Start();  // a first start is French
    const std::vector<Shown> sample = SampleOfEveryForm(d);
    for (const Shown& s : sample) EXPECT_EQ(s.text(), s.french) << s.what;

    d->ApplyLanguage(0);
    // A switch has three effects that must agree: the file used for later messages, the language
    // stored in the settings, and the texts on the forms. File dialogs are no controls of a form,
    // so their titles are checked apart.
    EXPECT_EQ(d->LanguageFile, d->EnglishLanguageFile);
    EXPECT_EQ(GetPrivateProfileString("global", "langue", "", SettingsFile()), "0");
    for (const Shown& s : sample) EXPECT_EQ(s.text(), s.english) << s.what;
    EXPECT_EQ(d->DlgOpenDiag.Title, "Open File Morvanel");
    EXPECT_EQ(d->DlgSave.Title, "Save");

    d->ApplyLanguage(1);
    EXPECT_EQ(d->LanguageFile, d->FrenchLanguageFile);
    EXPECT_EQ(GetPrivateProfileString("global", "langue", "", SettingsFile()), "1");
    for (const Shown& s : sample) EXPECT_EQ(s.text(), s.french) << s.what;
    EXPECT_EQ(d->DlgOpenDiag.Title, "Ouverture Fichier Morvanel");
    EXPECT_TRUE(d->DlgOpenDiag.Filter.startsWith("Tous|*.dia;*.luk;*.gra;*.bin;*.ter;*.pha;*.asb;*.t3d|"));
    EXPECT_EQ(d->DlgOpenDiag.FilterIndex, 1);
    EXPECT_TRUE(seam.Messages().empty());
}

// Guards against a control that gets a tag without a line in the language files. Such a control
// would keep its design text in one language or both, and no error would be shown at run time.
TEST_F(Translation, EveryTagOfEveryFormHasATextInBothFiles) {
    const std::set<int> eng = KeysOf(SourceResource("morvanel.eng"));
    const std::set<int> fra = KeysOf(SourceResource("morvanel.fra"));
    int tagged = 0;
    for (QWidget* form : AllForms()) {
        // findChildren goes down through all levels but leaves out the object it starts from, so
        // the form itself is put in first; its caption may have a tag too.
        std::vector<QObject*> objects = {form};
        for (QObject* c : form->findChildren<QObject*>()) objects.push_back(c);
        for (QObject* o : objects) {
            // Smaller tags are data (element numbers, recent-file indexes), not texts.
            const int tag = Tag(o);
            if (tag < 1200) continue;
            ++tagged;
            const std::string where = form->objectName().toStdString() + "." + o->objectName().toStdString();
            EXPECT_TRUE(eng.count(tag)) << where << " " << tag;
            EXPECT_TRUE(fra.count(tag)) << where << " " << tag;
        }
    }
    // Keeps the test from passing with nothing checked, as it would if the list of forms were
    // empty or the tags could no longer be read.
    EXPECT_GT(tagged, 60);
}

// Builds a form with one control for each case, so the rule for a class can be checked without the
// real forms. Which property changes depends on the class: the caption for most controls, the hint
// for tool buttons and track bars, and both for a speed button.
TEST_F(Translation, FollowsTheClassOfEachControl) {
    const std::string file = TestCacheFolder() + "/test.lng";
    std::string text = "[LANGUE]\r\n";
    // Each number gets its own text, 9001 giving "T9001", so a control that received the text of
    // another tag is noticed at once. The numbers 9016 and 9017 are in the file on purpose: the
    // edit field and the plain label stay unchanged because of their class and not for lack of a
    // text.
    for (int k = 9000; k <= 9020; ++k) text += std::to_string(k) + "=T" + std::to_string(k) + "\r\n";
    text += "9030=x\r\n";
    WriteFile(file, text);

    TForm form(QStringLiteral("Probe"));
    SetTag(&form, 9000);
    struct Probe {
        QObject* object;
        int tag;
        std::function<QString()> shown;
        // Where a control has two texts, they are joined with a bar: "T9010|tool" means that the
        // hint was translated and the text beside it was left.
        QString expected;
    };
    auto* label = new TLabel("Label", "label", &form);
    auto* check = new TCheckBox("Check", "check", &form);
    auto* radio = new TRadioButton("Radio", "radio", &form);
    auto* group = new TGroupBox("Group", "group", &form);
    // Placed inside the group box, as the tool button is inside the tool bar, so the translation
    // has to reach controls below the first level of the form.
    auto* radios = new TRadioGroup("Radios", "radios", group);
    auto* button = new TButton("Button", "button", &form);
    auto* bitbtn = new TBitBtn("BitBtn", "bitbtn", &form);
    auto* page = new TTabSheet("Page", "page", &form);
    auto* bar = new TToolBar("Bar", "bar", &form);
    auto* tool = new TToolButton("Tool", bar);
    tool->setText("tool");
    auto* track = new TTrackBar("Track", &form);
    auto* speed = new TSpeedButton("Speed", "speed", &form);
    // Of the same class as the speed button above, yet it keeps its caption "n" and takes only the
    // hint. The object name must match the one on the main form.
    auto* colour = new TSpeedButton("SpeedButton3D_Couleur", "n", &form);
    auto* item = new TMenuItem("Item", "item", &form);
    auto* action = new TAction("Action", "action", &form);
    auto* edit = new TEdit("Edit", "edit", &form);             // not translated
    auto* plain = new QLabel("plain", &form);                   // not a control of the library
    auto* stored = new TLabel("Stored", "stored", &form);       // key holds "x"
    auto* untagged = new TLabel("Untagged", "untagged", &form);  // no tag
    auto* unknown = new TLabel("Unknown", "unknown", &form);     // no key
    const std::vector<Probe> probes = {
        {label, 9001, [=] { return label->Caption(); }, "T9001"},
        {check, 9002, [=] { return check->Caption(); }, "T9002"},
        {radio, 9003, [=] { return radio->Caption(); }, "T9003"},
        {group, 9004, [=] { return group->Caption(); }, "T9004"},
        {radios, 9005, [=] { return radios->Caption(); }, "T9005"},
        {button, 9006, [=] { return button->Caption(); }, "T9006"},
        {bitbtn, 9007, [=] { return bitbtn->Caption(); }, "T9007"},
        {page, 9008, [=] { return page->Caption(); }, "T9008"},
        {bar, 9009, [=] { return bar->Caption(); }, "T9009"},
        {tool, 9010, [=] { return tool->Hint() + "|" + tool->text(); }, "T9010|tool"},
        {track, 9011, [=] { return track->Hint(); }, "T9011"},
        {speed, 9012, [=] { return speed->Hint() + "|" + speed->Caption(); }, "T9012|T9012"},
        {colour, 9013, [=] { return colour->Hint() + "|" + colour->Caption(); }, "T9013|n"},
        {item, 9014, [=] { return item->Caption(); }, "T9014"},
        {action, 9015, [=] { return action->Caption(); }, "T9015"},
        {edit, 9016, [=] { return edit->Text(); }, "edit"},
        {plain, 9017, [=] { return plain->text(); }, "plain"},
        {stored, 9030, [=] { return stored->Caption(); }, "stored"},
        {untagged, 0, [=] { return untagged->Caption(); }, "untagged"},
        {unknown, 9999, [=] { return unknown->Caption(); }, "unknown"},
    };
    // The tags must be set before the form is translated. The control called untagged gets 0,
    // which stands for no text, while 9999 is a tag that the file does not know.
    for (const Probe& p : probes) SetTag(p.object, p.tag);

    TranslateForm(FromPath(file), &form);
    EXPECT_EQ(form.Caption(), "T9000");
    for (const Probe& p : probes) EXPECT_EQ(p.shown(), p.expected) << p.object->objectName().toStdString();
}

// The program has to stay usable in both languages when the files cannot be written. The user is
// told once, and the texts then come from the compiled-in copies.
TEST_F(Translation, UnwritableLanguageFilesFallBackToTheBuiltInTexts) {
    // Folders where the files should go: they cannot be replaced.
    fs::remove(SettingsFolder() + "/morvanel.eng");
    fs::remove(SettingsFolder() + "/morvanel.fra");
    fs::create_directories(SettingsFolder() + "/morvanel.eng");
    fs::create_directories(SettingsFolder() + "/morvanel.fra");
    // Drops what was recorded earlier, so the one message counted below comes from the rebuild.
    seam.Clear();
    Rebuild();
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_TRUE(seam.Messages()[0].startsWith("Impossible d'enregistrer")) << seam.Messages()[0].toStdString();
    // With no file written the path stays empty, so the path itself shows that the fallback is in
    // use.
    EXPECT_TRUE(d->EnglishLanguageFile.isEmpty());

    Start();
    d->ApplyLanguage(0);
    EXPECT_EQ(d->Fichier1->Caption(), "&File");
    EXPECT_EQ(MessageText(d->LanguageFile, 30005), "Help file not found");
    d->ApplyLanguage(1);
    EXPECT_EQ(d->Voir1->Caption(), "&Voir");
    EXPECT_EQ(MessageText(d->LanguageFile, 30005), "Fichier d'aide non trouvé");
    // Still the message from the rebuild: neither starting nor switching the language twice may
    // report the failure again.
    EXPECT_EQ(seam.Messages().size(), 1u);
}

// The interface must still switch to English with the compiled-in texts, while neither the
// language files nor the chosen language may be written through the link.
TEST_F(Translation, InaccessibleSettingsFolderWritesNothing) {
    // A settings folder that is a link to somewhere else is not trusted.
    const std::string elsewhere = MakeTempFolder();
    // The real folder has to go first, because a link cannot be created under a name that is
    // taken.
    fs::remove_all(SettingsFolder());
    fs::create_directory_symlink(elsewhere, SettingsFolder());
    ResetSettingsReports();
    Rebuild();
    Start();
    d->ApplyLanguage(0);
    EXPECT_EQ(d->Options1->Caption(), "&Options");
    EXPECT_EQ(d->Fichier1->Caption(), "&File");
    EXPECT_EQ(MessageText(d->LanguageFile, 30001), "No data file");
    // Checked last, after a rebuild, a start and a language switch, each of which is a chance to
    // write something.
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

// ---- help ----

using Help = FormsTest;

// The help file of the current language comes first, then the other one, and the error message
// appears only when both are missing. With only the English file there and French chosen, the row
// {true, false, 1} expects Morvanel-en.chm.
TEST_F(Help, OpensTheHelpFileOfTheLanguageOrTheOther) {
    const struct {
        bool en, fr;
        int language;
        const char* opened;  // nullptr: message 30005
    } cases[] = {
        {true, true, 0, "Morvanel-en.chm"},  {true, true, 1, "Morvanel-fr.chm"},
        {true, false, 1, "Morvanel-en.chm"}, {false, true, 0, "Morvanel-fr.chm"},
        {false, false, 1, nullptr},          {false, false, 0, nullptr},
    };
    Start();
    for (const auto& c : cases) {
        // A new folder for each row, so a help file written for an earlier row cannot be found by
        // a later one.
        const std::string folder = MakeTempFolder();
        if (c.en) WriteFile(folder + "/Morvanel-en.chm", "help");
        if (c.fr) WriteFile(folder + "/Morvanel-fr.chm", "aide");
        d->ProgramFolder = FromPath(folder);
        d->Language = c.language;
        d->ApplyLanguage(c.language);
        // Lives for one pass of the loop, so each row begins with an empty list of starts.
        StartRecorder recorder;
        seam.Clear();
        d->Aide1Click();
        // Names the row in a failure: "101" is English file present, French file missing, language
        // 1.
        const std::string what = std::to_string(c.en) + std::to_string(c.fr) + std::to_string(c.language);
        if (c.opened) {
            const QString path = FromPath(folder + "/" + c.opened);
            // ASSERT protects the access to the first entry below, and the count also shows that
            // help is opened once and not in both languages.
            ASSERT_EQ(recorder.starts.size(), 1u) << what;
            EXPECT_EQ(recorder.starts[0].program, DesktopOpener());
            EXPECT_EQ(recorder.starts[0].arguments, QStringList{path});
            EXPECT_EQ(ApplicationHelpFile(), path);
            EXPECT_TRUE(seam.Messages().empty()) << what;
        } else {
            EXPECT_TRUE(recorder.starts.empty()) << what;
            ASSERT_EQ(seam.Count(Request::MessageDlg), 1) << what;
            EXPECT_EQ(seam.Seen()[0].type, MsgDlgType::Error);
            EXPECT_EQ(seam.Seen()[0].text, c.language ? "Fichier d'aide non trouvé" : "Help file not found");
        }
    }
}

// A file that lacks the number gives the numbered text and not the compiled-in wording. The
// built-in texts replace a language file that could not be written, not single lines missing from
// one that exists.
TEST_F(Help, LanguageFileWithoutTheMessageGivesTheDefaultText) {
    Start();
    d->ProgramFolder = FromPath(MakeTempFolder());
    const std::string file = TestCacheFolder() + "/short.lng";
    WriteFile(file, "[LANGUE]\r\n30000=Error\r\n");
    // Set after Start() and without ApplyLanguage, so the short file is used for this message
    // lookup alone.
    d->LanguageFile = FromPath(file);
    StartRecorder recorder;
    d->Aide1Click();
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0], "Message N° 30005");
}

// ---- data-file viewer ----

using DataFileViewer = FormsTest;

// The menu entry is brought up to date when the View menu is opened, so Voir1Click has to run
// after each change of the status bar. Changing the panel text alone is not what the test counts
// on.
TEST_F(DataFileViewer, OfferedOnlyWithADataFileShown) {
    Start();
    d->StatusBar->SetPanelText(0, QString());
    d->Voir1Click();
    EXPECT_FALSE(d->Donnees1->isEnabled());
    d->StatusBar->SetPanelText(0, "/data/Fe-Ni.bin");
    d->Voir1Click();
    EXPECT_TRUE(d->Donnees1->isEnabled());
}

// The path of the data file is taken from the first panel of the status bar. The editor setting
// decides which program gets it, and the desktop opener steps in when that program cannot be
// started.
TEST_F(DataFileViewer, StartsTheEditorOrFallsBackToTheDesktopOpener) {
    Start();
    d->ApplyLanguage(0);
    const QString file = "/data/my diagrams/Fe-Ni.bin";
    d->StatusBar->SetPanelText(0, file);
    const struct {
        QString editor;
        bool startable;
        // Failed attempts are part of this list: "/opt/no/editor" is tried first and the opener
        // second, so two programs are expected although only one of them starts.
        QStringList programs;  // what is started, in order
        bool message;
    } cases[] = {
        // The stored default is this platform's default opener: no message.
        {"notepad.exe", true, {DesktopOpener()}, false},
        {"NOTEPAD.EXE", true, {DesktopOpener()}, false},
        {"/usr/bin/kate", true, {"/usr/bin/kate"}, false},
        {" /usr/bin/kate ", true, {"/usr/bin/kate"}, false},
        // An editor that cannot be started: the message, then the default opener.
        {"/opt/no/editor", false, {"/opt/no/editor", DesktopOpener()}, true},
        {"", false, {"", DesktopOpener()}, true},
    };
    for (const auto& c : cases) {
        DlgDiagPref->EditOuvrirTxt->SetText(c.editor);
        StartRecorder recorder;
        // Must come before the click. For the row with an empty editor it changes nothing, since
        // the recorder refuses an empty name anyway.
        if (!c.startable) recorder.fails << c.editor;
        seam.Clear();
        d->Donnees1Click();
        QStringList programs;
        for (const auto& s : recorder.starts) {
            programs << s.program;
            // Holds for the failed attempt and for the fallback alike. The path contains a blank,
            // so a command line split at blanks would give two arguments and fail here.
            EXPECT_EQ(s.arguments, QStringList{file});
        }
        EXPECT_EQ(programs, c.programs) << c.editor.toStdString();
        if (c.message) {
            ASSERT_EQ(seam.Count(Request::ShowMessage), 1) << c.editor.toStdString();
            // The message is put together from text 31010, the editor in quotes on a line of its
            // own, and text 31011. The spelling follows the language file to the letter.
            EXPECT_EQ(seam.Messages()[0], "There is a problem with a program you choose:\n\"" + c.editor +
                                              "\"\nThe fi1le will be open with a default program (Notepad).");
        } else {
            EXPECT_TRUE(seam.Messages().empty()) << c.editor.toStdString();
        }
        // The setting keeps its text.
        EXPECT_EQ(DlgDiagPref->EditOuvrirTxt->Text(), c.editor);
    }
}

// Uses a real process and not the recorder, because only a started program can tell how its
// arguments arrived.
TEST_F(DataFileViewer, FileNameReachesTheEditorAsOneArgument) {
    Start();
    const std::string folder = MakeTempFolder();
    const std::string editor = folder + "/editor.sh";
    // The stub editor writes its argument count and arguments, then renames the
    // record into place so that a half-written one is never read.
    WriteFile(editor,
              "#!/bin/sh\n"
              "out=\"$(dirname \"$0\")/args\"\n"
              "printf '%s\\n' \"$#\" > \"$out.part\"\n"
              "for a in \"$@\"; do printf '<%s>\\n' \"$a\" >> \"$out.part\"; done\n"
              "mv \"$out.part\" \"$out\"\n");
    ::chmod(editor.c_str(), 0700);
    // Brings together the characters a shell treats specially: blank, both quotes, semicolon,
    // dollar sign, backquotes, ampersand, pipe and redirection. The file need not exist, since the
    // stub only writes down the name it was given.
    const std::string name = folder + "/a b\"c'd; touch " + folder + "/PWNED; $(touch " + folder +
                             "/PWNED2) `touch " + folder + "/PWNED3` & | > x.bin";
    d->StatusBar->SetPanelText(0, FromPath(name));
    DlgDiagPref->EditOuvrirTxt->SetText(FromPath(editor));
    d->Donnees1Click();
    EXPECT_TRUE(seam.Messages().empty());

    // The editor runs on its own; wait for its record (a process, not a window).
    QElapsedTimer clock;
    // The start does not wait for the editor to end, so the test looks for the record every 10 ms
    // and gives up after 30 seconds.
    clock.start();
    while (!fs::exists(folder + "/args") && clock.elapsed() < 30000) QThread::msleep(10);
    ASSERT_TRUE(fs::exists(folder + "/args"));
    // The first line is the number of arguments, the second the name between angle brackets, which
    // would make blanks added or lost at its ends visible.
    EXPECT_EQ(ReadFile(folder + "/args"), "1\n<" + name + ">\n");
    // These files would exist if a shell had read the name and run the touch commands in it.
    EXPECT_FALSE(fs::exists(folder + "/PWNED"));
    EXPECT_FALSE(fs::exists(folder + "/PWNED2"));
    EXPECT_FALSE(fs::exists(folder + "/PWNED3"));
}

// ---- what the main window shows in each language ----

// Every tagged menu item and tool button of the main window shows the text of
// the language chosen, as its language file gives it; the pictures of the menu
// bar, the tool bars and the File menu are kept for review.
TEST_F(Translation, TheMainWindowShowsTheTextsOfTheLanguageChosen) {
    Start();
    d->resize(800, 400);
    const QString dir = QStringLiteral(MV_BINARY_DIR) + "/screenshots";
    // QImage::save does not create folders, so the path has to be there before the first picture
    // is written. An existing folder counts as success.
    QDir().mkpath(dir);
    for (int language : {0, 1}) {
        d->ApplyLanguage(language);
        std::map<int, QString> texts;
        // The expected wording comes from the compiled-in bytes, decoded from CP1252, so a changed
        // text in a language file needs no change in this test.
        for (const auto& [key, value] : GetProfileSectionFromText("LANGUE", BuiltInBytes(language)))
            texts[std::stoi(key)] = FromCp1252(value);
        int menus = 0, hints = 0;
        for (auto* m : d->findChildren<TMenuItem*>()) {
            // Leaves out items without a tag and tags that have no text. Because of the count
            // check, the lookup with [] below finds an existing entry and never adds an empty one.
            if (Tag(m) <= 0 || !texts.count(Tag(m))) continue;
            EXPECT_EQ(m->Caption(), texts[Tag(m)]) << m->objectName().toStdString() << " in " << language;
            ++menus;
        }
        for (auto* b : d->findChildren<TToolButton*>()) {
            if (Tag(b) <= 0 || !texts.count(Tag(b))) continue;
            EXPECT_EQ(b->Hint(), texts[Tag(b)]) << b->objectName().toStdString() << " in " << language;
            ++hints;
        }
        // A lower bound for each language, since the loops above would also pass if they found no
        // items or skipped them all.
        EXPECT_GE(menus, 20);
        EXPECT_GE(hints, 20);

        // (The window is not shown: its OpenGL view stays out of the picture.)
        const QString suffix = language ? "fra" : "eng";
        QMenu* menu = d->Fichier1->SubMenu();
        // The menu has not been opened, so it is given its proper size before the picture is
        // taken.
        menu->adjustSize();
        const QImage menuBar = d->MainMenuDiag1->grab().toImage();
        const QImage fileMenu = menu->grab().toImage();
        std::vector<QImage> bars;
        // The picture has three rows: menu bar, tool bars side by side, File menu. In the first
        // loop x adds up the widths of the tool bars, and in the second it is the place of the
        // next one: bars of 200 and 300 pixels need a width of 500 and are drawn at 0 and 200.
        int width = menuBar.width(), height = menuBar.height() + fileMenu.height(), x = 0, barHeight = 0;
        for (QToolBar* b : d->CoolBar1->Bands()) {
            bars.push_back(b->grab().toImage());
            x += bars.back().width();
            barHeight = std::max(barHeight, bars.back().height());
        }
        width = std::max({width, x, fileMenu.width()});
        QImage shot(width, height + barHeight, QImage::Format_RGB32);
        // A new QImage has undefined pixels, and the rows differ in width, so the parts that
        // nothing is drawn on need a colour.
        shot.fill(Qt::white);
        QPainter p(&shot);
        p.drawImage(0, 0, menuBar);
        x = 0;
        for (const QImage& b : bars) {
            p.drawImage(x, menuBar.height(), b);
            x += b.width();
        }
        p.drawImage(0, menuBar.height() + barHeight, fileMenu);
        // Ends the painting before the image is saved, so that everything drawn is in it.
        p.end();
        EXPECT_TRUE(shot.save(dir + "/main_" + suffix + ".png"));
    }
}

// The toolkit's own dialogs (file, colour and print dialogs, standard buttons)
// speak the language of the interface, at start and after every switch.
TEST_F(Translation, TheToolkitsOwnDialogsFollowTheLanguage) {
    // Builds a new button box on each call, because its button takes its text when it is created.
    // The ampersand that marks the shortcut key is removed, as it may stand at a different letter
    // in each language.
    auto cancel = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
    };
    // Asks the toolkit's translation directly, so no file dialog has to be opened. Without a
    // translation, translate returns the source text itself.
    auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    // Makes sure that the toolkit begins in English. Otherwise the French text after Start() would
    // prove nothing about the switch.
    ASSERT_EQ(cancel(), "Cancel");
    Start();  // a first start is French
    EXPECT_EQ(cancel(), "Annuler");
    // French puts a space before the colon, which may be a no-break one; simplified() turns either
    // kind into a plain space, so the comparison does not depend on it.
    EXPECT_EQ(lookIn().simplified(), QString::fromUtf8("Voir dans :"));
    d->ApplyLanguage(0);
    EXPECT_EQ(cancel(), "Cancel");
    EXPECT_EQ(lookIn(), "Look in:");
    d->ApplyLanguage(1);
    d->ApplyLanguage(1);  // twice: still one set of translations, dropped at once
    EXPECT_EQ(cancel(), "Annuler");
    // If the second French call had installed another set of translations on top of the first,
    // removing one would leave the other at work and the button would still read "Annuler".
    d->ApplyLanguage(0);
    EXPECT_EQ(cancel(), "Cancel");
}
