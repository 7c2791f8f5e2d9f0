// The assembly-list converter: which listed section files it accepts and which
// it reports, the .T3D file it writes beside the list (name, head, line ends,
// domain blocks read back by the .t3d reader), and the lists and files it
// refuses without writing anything.
#include "diagram3d/asb_convert.h"
#include "diagram3d/read_t3d.h"
#include "platform/exceptions.h"
#include "support/fresh_settings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The range 400 540 is what the section temperatures are judged against: 400 and 540.0 pass,
// 399.99 and 540.5 do not. The lines are read by their place after the tag (two free lines, the
// codes, three elements, the range), so adding or dropping one here shifts all the values behind
// it.
const char* const kListHead =
    "<HEAD>\nBi-Pb-Sn\nthree sections\nX K\nBI 208.98\nPB 207.2\nSN 118.71\n400 540\n</HEAD>\n";

// The head of a section file, as a .ter file gives it.
std::string Section(const std::string& codes, const std::string& a, const std::string& b, const std::string& c,
                    const std::string& t) {
    // Same order of lines as the list's head, with a single temperature where the list has its
    // range. The masses are fixed, so a case varies the codes, the symbols, their order or the
    // temperature and nothing else. One MONO block follows, to give the file a body.
    return "# a section\n<HEAD>\nBi-Pb-Sn\nsection\n" + codes + "\n" + a + " 208.98\n" + b + " 207.2\n" + c +
           " 118.71\n" + t + "\n</HEAD>\n<DOMAIN>\nMONO\nLIQUID\n0.5 0.3 0.2\n</DOMAIN>\n";
}
// Agrees with kListHead in codes and symbols although the case differs (Bi against BI), so the
// temperature alone decides whether the file conforms.
std::string Section(const std::string& t) { return Section("X K", "Bi", "Pb", "Sn", t); }

// Stands in the text slot of a ListCase file. The test compares the whole text with it, so it must
// not equal the content of a real file.
const std::string kFolderEntry = "<a folder>";

// Runs `fn` from another folder than the list's, which holds a section that
// does not conform, stray.ter: relative entries are to be found from the list's
// own folder only.
template <class Fn>
void FromElsewhere(Fn fn) {
    // The current folder belongs to the whole process, so it has to be put back whatever `fn`
    // does; otherwise the tests that follow would start from a temporary folder.
    const fs::path before = fs::current_path();
    const std::string elsewhere = MakeTempFolder();
    // 600 lies above 540. If an entry were looked up from the current folder, "stray.ter" would be
    // found and reported, and the last list case, which expects no message, would fail. Looked up
    // from the list's folder it is missing and passed over.
    WriteFile(elsewhere + "/stray.ter", Section("600"));
    fs::current_path(elsewhere);
    // Conversions that raise are part of the tests, so the folder is restored on that path too.
    // The bare throw passes the same exception on, which lets ConversionError catch it by its
    // type.
    try {
        fn();
    } catch (...) {
        fs::current_path(before);
        throw;
    }
    fs::current_path(before);
}

// Ties a converter to the messages it reports. The handler keeps the address of this object, so a
// Conversion has to stay where it was built: a copy would go on adding to the messages of the
// first.
struct Conversion {
    TFichier3D converter;
    std::vector<std::string> messages;
    Conversion() {
        converter.ReportError = [this](const std::string& text) { messages.push_back(text); };
    }
    // Needs an absolute path for the list, since the current folder is another one while the
    // converter runs. Messages are not cleared first, so a second run on the same object would add
    // to those of the first.
    void Run(const std::string& list) {
        FromElsewhere([&] { converter.ConvertAssembly(list); });
    }
};

// The message of the error a conversion raises, "" when none.
std::string ConversionError(Conversion& c, const std::string& list) {
    // An error of another type is not caught and fails the test by itself, so a text returned here
    // comes from the platform's own exceptions.
    try {
        c.Run(list);
    } catch (const platform::Exception& e) {
        return e.Message();
    }
    return "";
}

// One list with the files around it and the exact outcome expected. The order of `accepted` and
// `messages` counts, as both are compared as whole sequences.
struct ListCase {
    const char* what;
    // The file list; "@" stands for the list's folder.
    std::string entries;
    // Files beside the list (kFolderEntry makes a folder of that name).
    std::vector<std::pair<std::string, std::string>> files;
    // Entries as the list writes them, blanks trimmed and "@" replaced: a relative entry is
    // expected to stay relative, not to be turned into a full path.
    std::vector<std::string> accepted;
    // Full texts, beginning with the entry's name. Entries that are passed over, such as a missing
    // file or a folder, have no line here.
    std::vector<std::string> messages;
};

}  // namespace

// Runs each list from a foreign folder and checks four results together: the accepted entries, the
// messages, the output path and the file on disk. The output is expected even when some sections
// were reported, so a section that does not conform must not stop the conversion.
TEST(AssemblyList, AcceptsTheConformingSectionsAndReportsTheOthersInListOrder) {
    // In the second list each bad file breaks one rule: too hot by 0.5, too cold by 0.01, W for X,
    // C for K, two symbols swapped, and a head that ends before its temperature. By contrast a
    // file with no head at all is accepted, as nohead.ter shows in the first list.
    const std::vector<ListCase> cases = {
        {"conforming: both ends of the range, a head in lower case, a file without head",
         "low.ter\nhigh.ter\nlower.ter\nnohead.ter\n",
         {{"low.ter", Section("400")},
          {"high.ter", Section("540.0")},
          {"lower.ter", Section("x k", "bi", "pb", "sn", "450")},
          {"nohead.ter", "<DOMAIN>\nMONO\nLIQUID\n0.5 0.3 0.2\n</DOMAIN>\n"}},
         {"low.ter", "high.ter", "lower.ter", "nohead.ter"},
         {}},
        {"one message for each file that does not conform, the conversion going on",
         "hot.ter\ngood.ter\ncold.ter\nmass.ter\ncelsius.ter\norder.ter\nshort.ter\n",
         {{"hot.ter", Section("540.5")},
          {"good.ter", Section("450")},
          {"cold.ter", Section("399.99")},
          {"mass.ter", Section("W K", "Bi", "Pb", "Sn", "450")},
          {"celsius.ter", Section("X C", "Bi", "Pb", "Sn", "450")},
          {"order.ter", Section("X K", "Pb", "Bi", "Sn", "450")},
          {"short.ter", "<HEAD>\nBi-Pb-Sn\nsection\nX K\nBi 1\nPb 1\nSn 1\n"}},
         {"good.ter"},
         {"hot.ter n'est pas conforme !", "cold.ter n'est pas conforme !", "mass.ter n'est pas conforme !",
          "celsius.ter n'est pas conforme !", "order.ter n'est pas conforme !", "short.ter n'est pas conforme !"}},
        {"missing files and folders passed over, a comment block inside the list",
         "missing.ter\nsections.ter\n<COM not this one\nhot.ter\n</COM>\n  good.ter  \n",
         {{"sections.ter", kFolderEntry}, {"hot.ter", Section("600")}, {"good.ter", Section("450")}},
         {"good.ter"},
         {}},
        {"relative paths from the list's folder, absolute paths as they stand",
         "sub/good.ter\n@/other.ter\n../up.ter\nstray.ter\n",
         {{"sub/good.ter", Section("450")}, {"other.ter", Section("500")}, {"../up.ter", Section("420")}},
         {"sub/good.ter", "@/other.ter", "../up.ter"},
         {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One level below the temporary folder, so that the entry "../up.ter" still falls inside
        // it and two cases cannot meet each other's files.
        const std::string folder = MakeTempFolder() + "/set";
        for (const auto& [name, text] : c.files) {
            if (text == kFolderEntry) fs::create_directories(folder + "/" + name);
            else WriteFile(folder + "/" + name, text);
        }
        // Turns "@/other.ter" into an absolute path once the folder is known. It serves the list's
        // text and the expected entries alike, so both hold the same string.
        auto withFolder = [&](std::string s) {
            // The search starts again from the front after each replacement, so it ends on
            // condition that the folder's name holds no "@" itself.
            for (size_t at; (at = s.find('@')) != std::string::npos;) s.replace(at, 1, folder);
            return s;
        };
        // The entries of a case must end with a line end, or the closing tag would be glued to the
        // last name and the file list would never close.
        WriteFile(folder + "/set.asb", std::string(kListHead) + "<FILES>\n" + withFolder(c.entries) + "</FILES>\n");

        Conversion conv;
        conv.Run(folder + "/set.asb");
        std::vector<std::string> accepted;
        for (const std::string& a : c.accepted) accepted.push_back(withFolder(a));
        EXPECT_EQ(conv.converter.Accepted.Strings(), accepted);
        EXPECT_EQ(conv.messages, c.messages);
        EXPECT_EQ(conv.converter.OutputPath, folder + "/set.T3D");
        EXPECT_TRUE(fs::is_regular_file(folder + "/set.T3D"));
    }
}

// A closed head is enough for a conversion: the list has no <FILES> block, yet the output is
// written, with no entry accepted and no message. A <FILES> block that is opened but not closed is
// another matter and is refused.
TEST(AssemblyList, ListWithoutFileListAcceptsNothing) {
    const std::string folder = MakeTempFolder();
    WriteFile(folder + "/a.asb", kListHead);
    Conversion conv;
    conv.Run(folder + "/a.asb");
    EXPECT_TRUE(conv.converter.Accepted.empty());
    EXPECT_TRUE(conv.messages.empty());
    EXPECT_TRUE(fs::is_regular_file(folder + "/a.T3D"));
}

TEST(AssemblyList, OutputNameBesideTheList) {
    // A final ".asb" in either case is replaced, and a name without it gets ".T3D" added. What
    // counts is the file's own name: "x.v2.asb" loses its last part alone and gives "x.v2.T3D",
    // and the ".asb" of a folder such as "/d/set.asb" is left as it is.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"/d/AlCuMg.asb", "/d/AlCuMg.T3D"},
        {"/d/x.v2.asb", "/d/x.v2.T3D"},
        {"/d/x.ASB", "/d/x.T3D"},
        {"/d/list", "/d/list.T3D"},
        {"/d/set.asb/list", "/d/set.asb/list.T3D"},
        {"/d/set.asb/x.y.asb", "/d/set.asb/x.y.T3D"},
        {"list.asb", "list.T3D"},
        {"list", "list.T3D"},
    };
    for (const auto& [list, t3d] : names) EXPECT_EQ(AssemblyOutputPath(list), t3d) << list;

    // A list without extension in a folder whose name holds ".asb" is written
    // into that folder; an existing file of the output name is replaced, the
    // lower-case one is another file.
    const std::string folder = MakeTempFolder() + "/set.asb";
    WriteFile(folder + "/list", kListHead);
    WriteFile(folder + "/list.T3D", "old");
    // Needs a file system that tells upper from lower case; on another one this would overwrite
    // the "old" file written just before.
    WriteFile(folder + "/list.t3d", "other");
    Conversion conv;
    conv.Run(folder + "/list");
    EXPECT_EQ(conv.converter.OutputPath, folder + "/list.T3D");
    // "<HEAD>" and its CR LF are exactly 8 characters. The list itself ends its lines with LF, so
    // this start proves both that "old" is gone and that the line ends were changed.
    EXPECT_EQ(ReadFile(folder + "/list.T3D").substr(0, 8), "<HEAD>\r\n");
    EXPECT_EQ(ReadFile(folder + "/list.t3d"), "other");
}

TEST(AssemblyList, WritesTheHeadReadWithCrLfWhateverStandsAboveIt) {
    // Two lines above the head, comments, and a first head that is not closed
    // where it should be: the values and the lines written are the later head's.
    const std::string folder = MakeTempFolder();
    // Counted from its tag, the eighth line of the first head is <FILES> where </HEAD> is due, so
    // that head does not hold. In the second, the comment block falls out first, and the eighth
    // line is then </HEAD>. Counting before removing the comments would place the codes and the
    // range three lines too far.
    WriteFile(folder + "/a.asb",
              "Bi-Pb-Sn stack\n# a comment\nmade by hand\n"
              "<HEAD>\nfirst\nhead\nW C\nAG 1\nCU 2\nSN 3\n1 2\n<FILES>\n"
              "  <HEAD>  \nBi-Pb-Sn\n<COM>\ndropped\n</COM>\nthree sections\nX K\nBI 208.98\nPB 207.2\nSN 118.71\n"
              "400 540\n</HEAD>\n<FILES>\n</FILES>\n");
    Conversion conv;
    conv.Run(folder + "/a.asb");
    // The first head would have given W, C, AG, 1 and 2, so each of these values tells which of
    // the two heads was read.
    EXPECT_EQ(conv.converter.Codes[0], "X");
    EXPECT_EQ(conv.converter.Codes[1], "K");
    EXPECT_EQ(conv.converter.Symbols[0], "BI");
    EXPECT_EQ(conv.converter.Tmin, 400);
    EXPECT_EQ(conv.converter.Tmax, 540);
    // The tag line keeps its blanks, because the head's lines are copied as read and not composed
    // again. An empty line follows </HEAD> even when no domain comes after it.
    EXPECT_EQ(ReadFile(folder + "/a.T3D"),
              "  <HEAD>  \r\nBi-Pb-Sn\r\nthree sections\r\nX K\r\nBI 208.98\r\nPB 207.2\r\nSN 118.71\r\n400 540\r\n"
              "</HEAD>\r\n\r\n");

    ternaire3D m;
    // The written file has to suit the .t3d reader as well: blanks around <HEAD>, CR LF line ends
    // and a file without domains must all pass through it.
    ReadT3D(false, folder + "/a.T3D", m);
    EXPECT_EQ(m.NameA, "BI");
    EXPECT_EQ(m.NameC, "SN");
    EXPECT_EQ(m.MassB, 207.2);
    EXPECT_EQ(m.DataUnit, 'X');
    EXPECT_EQ(m.TemperatureUnit, 'K');
    EXPECT_EQ(m.Tmin, 400);
    EXPECT_EQ(m.Tmax, 540);
    EXPECT_TRUE(m.Domains.empty());
}

// Two kinds of refusal: a missing list is reported through the handler, while a list whose blocks
// are not complete raises the list index error. In both kinds no output file may appear and
// OutputPath has to stay empty.
TEST(AssemblyList, RefusedListsWriteNothing) {
    struct Refused {
        const char* what;
        const char* text;  // nullptr: no list at all
        // What follows the list's path in the single message reported; "" when no message is
        // expected.
        const char* message;
        // The beginning of the raised text: as many characters are compared as this string holds.
        const char* error;
    };
    // An unclosed block makes the search for its end run past the last line, hence the index
    // error. An unclosed comment hides everything below it, head included, and so ends like a list
    // with no head.
    const std::vector<Refused> cases = {
        {"a missing list", nullptr, " n'existe pas !", ""},
        {"a file list never closed", "<HEAD>\n1\n2\nX K\nBI\nPB\nSN\n400 540\n</HEAD>\n<FILES>\nx.ter\n", "",
         "List index out of bounds"},
        {"a head cut short", "<HEAD>\n1\n2\nX K\nBI\nPB\nSN\n400 540\n", "", "List index out of bounds"},
        {"no head", "<FILES>\n</FILES>\n", "", "List index out of bounds"},
        {"a comment block never closed", "<COM\n<HEAD>\n1\n2\nX K\nBI\nPB\nSN\n400 540\n</HEAD>\n", "",
         "List index out of bounds"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = MakeTempFolder();
        const std::string list = folder + "/a.asb";
        if (c.text) WriteFile(list, c.text);
        // The entry of the unclosed file list exists and conforms (450 lies within 400 to 540), so
        // that list is refused for its missing end and not for what it names.
        WriteFile(folder + "/x.ter", Section("450"));
        Conversion conv;
        const std::string error = ConversionError(conv, list);
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
        if (*c.message) EXPECT_EQ(conv.messages, std::vector<std::string>{list + c.message});
        else EXPECT_TRUE(conv.messages.empty());
        // Looks at the disk as well as at OutputPath: a file begun and then given up would show
        // here.
        EXPECT_FALSE(fs::exists(folder + "/a.T3D"));
        EXPECT_TRUE(conv.converter.OutputPath.empty());
    }
}

TEST(AssemblyList, ADiagramTakenForAListIsNotReplacedByItsOwnHead) {
    // The kind test finds ".asb" in the folder's name: the output name of this
    // file is the file itself.
    const std::string folder = MakeTempFolder() + "/runs.asb";
    // Begins with a complete head, so reading it as a list succeeds and the conversion gets as far
    // as writing. A diagram with a broken head would be refused earlier and prove nothing about
    // the output name.
    const std::string diagram = std::string(kListHead) + "\n<DOMAIN>\nMONO\nLIQUID\n450\n0.5 0.3 0.2 0 0 0\n</DOMAIN>\n";
    WriteFile(folder + "/diagram.T3D", diagram);
    Conversion conv;
    const std::string error = ConversionError(conv, folder + "/diagram.T3D");
    // Refused at the write: the head alone written over the diagram would lose its domain block.
    // The next check compares the whole text to show that not a byte changed.
    EXPECT_NE(error.find("Cannot write file"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(folder + "/diagram.T3D"), diagram);
    EXPECT_TRUE(conv.converter.OutputPath.empty());
}

TEST(AssemblyList, AFailedWriteIsRaisedAndKeepsThePreviousFile) {
    const std::string folder = MakeTempFolder();
    WriteFile(folder + "/a.asb", kListHead);

    // A target under a regular file cannot be created.
    WriteFile(folder + "/plain", "x");
    // Drives the converter step by step, without ConvertAssembly: the lines go into Input, the
    // head is read from them, and then WriteT3D may be called, since it writes the head that was
    // read.
    TFichier3D converter;
    converter.Input = platform::SplitLines(kListHead);
    converter.ReadAssemblyHead(converter.Input);
    EXPECT_THROW(converter.WriteT3D(folder + "/plain/a.T3D"), platform::EWriteError);

    // A write that fails halfway leaves the previous file as it was.
    WriteFile(folder + "/a.T3D", "previous");
    // By default, growing a file past the limit sends SIGXFSZ and ends the process. With the
    // signal ignored the write fails with an error instead, which is what the converter has to
    // handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The hard limit is kept and the soft one alone lowered, because a process without privileges
    // may raise its soft limit again up to the hard one but cannot raise the hard one.
    rlimit tiny = saved;
    // "<HEAD>" with CR LF and "Bi-Pb-Sn" already fill 16 bytes, so the output breaks off inside
    // its head and is never complete.
    tiny.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    Conversion conv;
    const std::string error = ConversionError(conv, folder + "/a.asb");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit is back by now. In the reverse order a write between the two calls could end the
    // process.
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_NE(error.find("Cannot write file"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(folder + "/a.T3D"), "previous");
    EXPECT_TRUE(conv.converter.OutputPath.empty());
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
    // The three are a.asb, plain and a.T3D.
    EXPECT_EQ(left.size(), 3u);  // no temporary file stays behind
}

// Fills the table of volumes by hand, writes it, then checks it twice: as text, for the exact
// layout, and through the .t3d reader, for the values. The three volumes have one, two and three
// phase names.
TEST(AssemblyList, DomainBlocksOfTheTableReadBack) {
    const std::string folder = MakeTempFolder();
    TFichier3D converter;
    converter.Input = platform::SplitLines(kListHead);
    converter.ReadAssemblyHead(converter.Input);

    TFichier3D::Volume mono;
    mono.Kind = 1;
    mono.Name1 = "LIQUID";
    // The first and last points are equal, so the closed curve counts four points and not three.
    // The second curve stays empty for this kind.
    mono.Sections.push_back({450, {{0.2, 0.2, 0.6}, {0.6, 0.2, 0.2}, {0.2, 0.6, 0.2}, {0.2, 0.2, 0.6}}, {}});
    TFichier3D::Volume bi;
    bi.Kind = 2;
    bi.Name1 = "LIQUID";
    bi.Name2 = "FCC_A1";
    // Two levels, the second with a fraction: 420 has to be written without decimals and 480.5
    // with its own.
    for (double t : {420.0, 480.5}) {
        bi.Sections.push_back({t,
                               {{0.6, 0.2, 0.2}, {0.5, 0.2, 0.3}},
                               {{0.9, 0.05, 0.05}, {0.85, 0.05, 0.1}}});
    }
    TFichier3D::Volume tri;
    tri.Kind = 3;
    tri.Name1 = "LIQUID";
    tri.Name2 = "FCC_A1";
    tri.Name3 = "BCT_A5";
    // Fifteen significant digits, to test how exactly a temperature is written. 123.456789012345
    // also lies below the head's 400, and WriteT3D writes it all the same: the range is not
    // applied to sections put in the table directly.
    tri.Sections.push_back({0.123456789012345e3, {{0.2, 0.33, 0.47}, {0.12, 0.7, 0.18}, {0.03, 0.025, 0.945}}, {}});
    converter.Domains = {mono, bi, tri};
    converter.WriteT3D(folder + "/d.T3D");

    const std::string text = ReadFile(folder + "/d.T3D");
    // BI is the keyword of the two-phase block here, not the element. Each point line holds six
    // numbers, the i-th point of the first curve and then the i-th of the second, so both curves
    // must have the same number of points.
    EXPECT_NE(text.find("\r\n<DOMAIN>\r\nBI\r\nLIQUID|FCC_A1\r\n420\r\n"
                        "0.600000000000 0.200000000000 0.200000000000 0.900000000000 0.050000000000 0.050000000000\r\n"),
              std::string::npos);
    // Without a second curve the last three numbers are plain zeros, which keeps six numbers on
    // the line. The temperature comes out with all its fifteen digits.
    EXPECT_NE(text.find("\r\nTRI\r\nLIQUID|FCC_A1|BCT_A5\r\n123.456789012345\r\n"
                        "0.200000000000 0.330000000000 0.470000000000 0 0 0\r\n"),
              std::string::npos);

    ternaire3D m;
    ReadT3D(false, folder + "/d.T3D", m);
    EXPECT_EQ(m.NameA, "BI");
    ASSERT_EQ(m.Domains.size(), 3u);
    const char kinds[] = {'M', 'B', 'T'};
    // The reader gives an unused phase name as one blank and not as an empty string.
    const std::vector<std::vector<std::string>> names = {
        {"LIQUID", " ", " "}, {"LIQUID", "FCC_A1", " "}, {"LIQUID", "FCC_A1", "BCT_A5"}};
    for (size_t k = 0; k < 3; ++k) {
        const domaine3D& d = m.Domains[k];
        const TFichier3D::Volume& v = converter.Domains[k];
        SCOPED_TRACE(v.Name1 + " " + kinds[k]);
        EXPECT_EQ(d.Kind, kinds[k]);
        EXPECT_EQ((std::vector<std::string>{d.Name1, d.Name2, d.Name3}), names[k]);
        ASSERT_EQ(d.LevelCount(), static_cast<int>(v.Sections.size()));
        size_t s = 0;
        // The reader keeps the levels as a linked list, the table as a vector; `s` follows along.
        // LevelCount was compared first, so `s` cannot run past the written sections.
        for (const SectionNode* level = d.Levels; level; level = level->NextLevel, ++s) {
            const coupe3D& read = *level->Section;
            const TFichier3D::Section& written = v.Sections[s];
            // Exact equality holds because a decimal of at most fifteen significant digits,
            // written in full, reads back as the same double.
            EXPECT_EQ(read.T, written.T);
            ASSERT_EQ(read.Count, written.Count());
            for (size_t i = 0; i < written.Curve1.size(); ++i) {
                // The reader turns fractions into scene coordinates, so the written fractions go
                // through ScenePoint before they are compared. Twelve decimals in the file leave
                // an error far below the 1e-9 allowed.
                const point3D want = ScenePoint(written.Curve1[i].a, written.Curve1[i].b, written.Curve1[i].c);
                EXPECT_NEAR(read.Curve1[i].x, want.x, 1e-9) << i;
                EXPECT_NEAR(read.Curve1[i].y, want.y, 1e-9) << i;
                // The second curve is compared for the two-phase volume alone, as the other two
                // have an empty Curve2 and indexing it would read outside the vector.
                if (v.Kind == 2) {
                    const point3D want2 = ScenePoint(written.Curve2[i].a, written.Curve2[i].b, written.Curve2[i].c);
                    EXPECT_NEAR(read.Curve2[i].x, want2.x, 1e-9) << i;
                    EXPECT_NEAR(read.Curve2[i].y, want2.y, 1e-9) << i;
                }
            }
        }
    }
}
