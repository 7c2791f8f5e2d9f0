/*
 * Checks how a file's name alone settles its kind. The lookup ignores case, accepts an extension
 * anywhere in the path, and decides between several by a fixed order of tests, not by their
 * position. Hand-off and picture names are matched by substring too, but there case counts.
 */
#include "platform/file_kinds.h"

#include <gtest/gtest.h>

TEST(FileKindFromName, FirstExtensionFoundAnywhereInTheNameDecides) {
    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"a.luk", fkLuk},           {"/db/base.dia", fkDia},   {"x.GRA", fkGra},
        {"c:/d/e.Bin", fkBin},      {"sec.ter", fkTer},        {"t.pha", fkPha},
        {"list.asb", fkAsb},        {"model.T3D", fkT3d},      {"notes.txt", fkUnknown},
        {"", fkUnknown},            {"/data/run.bin/sec.ter", fkBin},  // a folder name counts, and .BIN is tested first
        {"/x.dia.d/a.luk", fkLuk},  // .LUK before .DIA
        {"a.t3", fkUnknown},        {"archive.binary", fkBin},  // a substring anywhere
    };
    for (const auto& c : cases) EXPECT_EQ(FileKindFromName(QString::fromUtf8(c.name)), c.kind) << c.name;
}

TEST(FileKinds, HandOffAndPictureNamesAreCaseSensitiveSubstrings) {
    EXPECT_TRUE(IsHandOffName("/tmp/TempDia.ter"));
    EXPECT_TRUE(IsHandOffName("/tmp/x/TempDia.bin"));
    EXPECT_TRUE(IsHandOffName("TempTrans.pha"));
    EXPECT_FALSE(IsHandOffName("/tmp/tempdia.ter"));
    // The same stem passes with .ter and .bin, so stem and extension are matched together.
    EXPECT_FALSE(IsHandOffName("/tmp/TempDia.pha"));
    EXPECT_TRUE(IsPictureName("a.jpg"));
    EXPECT_TRUE(IsPictureName("a.bmp.bin"));
    EXPECT_TRUE(IsPictureName("a.wmf"));
    EXPECT_FALSE(IsPictureName("a.JPG"));
    EXPECT_FALSE(IsPictureName("a.png"));
}
