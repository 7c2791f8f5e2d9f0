// The lighting window's keys over a 3D diagram: F5 to F8 switch their light and
// move its button together, whichever shift keys are held; other keys do nothing.
#include "diagram3d/UnitEclairage3D.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class LightingWindow : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        OpenFile(QStringLiteral(MV_SOURCE_DIR "/tests/drive/walls.t3d"));
        FormEclairage3D->show();
    }
    std::vector<bool> Lights() const { return {d->Lumiere3D[0], d->Lumiere3D[1], d->Lumiere3D[2], d->Lumiere3D[3]}; }
    std::vector<bool> Buttons() const {
        std::vector<bool> down;
        for (int i = 0; i < 4; ++i) down.push_back(FormEclairage3D->LightButton(i)->Down());
        return down;
    }
};

}  // namespace

TEST_F(LightingWindow, LightKeysToggleLightAndButtonWhateverShiftIsHeld) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers shift;
        int light;  // the light switched, -1 none
    } cases[] = {
        {Qt::Key_F7, Qt::NoModifier, 2},
        {Qt::Key_F5, Qt::ShiftModifier, 0},
        {Qt::Key_F6, Qt::ControlModifier, 1},
        {Qt::Key_F8, Qt::AltModifier | Qt::ShiftModifier, 3},
        {Qt::Key_F9, Qt::NoModifier, -1},
        {Qt::Key_F4, Qt::ShiftModifier, -1},
        {Qt::Key_5, Qt::NoModifier, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << ", shift " << c.shift.toInt());
        std::vector<bool> want = Lights();
        ASSERT_EQ(Buttons(), want);
        if (c.light >= 0) want[static_cast<size_t>(c.light)] = !want[static_cast<size_t>(c.light)];
        QTest::keyClick(FormEclairage3D, c.key, c.shift);
        EXPECT_EQ(Lights(), want);
        EXPECT_EQ(Buttons(), want);
    }
}
