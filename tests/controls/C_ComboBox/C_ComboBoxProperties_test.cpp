/*
 * Tests the drop-down list control's properties through ComboBoxHost, which records each
 * PropertyChanged name in `changed` and each Click index in `clicks`. AddItem, TopIndex and
 * ShowSize are checked for the selection, the caption, the size of the face and of its list, and
 * what each one announces, with no Click raised. TopIndex values the list cannot take must throw
 * RuntimeError and leave the selection, caption and announcements untouched. ReadProperties and
 * WriteProperties are checked to persist ShowSize alone. The caption's lettering is located by
 * colour and compared with text painted at the same twip offsets.
 */
#include "ComboBoxHost.h"

#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QPainter>

using Properties = ComboBoxHost;

// The first AddItem makes TopIndex 0 but leaves the caption empty. Only an explicit setTopIndex
// fills the caption, even when it names the index already held. Each of the three calls is
// announced in order.
TEST_F(Properties, FirstItemIsSelectedButTheCaptionWaitsForTopIndex)
{
    combo->setAddItem(QStringLiteral("MUSIC1"));
    EXPECT_EQ(combo->TopIndex(), 0);
    EXPECT_EQ(combo->Caption(), QString());

    combo->setAddItem(QStringLiteral("MUSIC2"));
    EXPECT_EQ(combo->TopIndex(), 0);  // later items leave the selection alone
    EXPECT_EQ(combo->Caption(), QString());

    combo->setTopIndex(0);
    EXPECT_EQ(combo->Caption(), QStringLiteral("MUSIC1"));
    EXPECT_EQ(changed, (std::vector<QString>{"AddItem", "AddItem", "TopIndex"}));
    EXPECT_TRUE(clicks.empty());
}

struct TopIndexCase {
    const char* name;
    int items;
    int set;
    int expectedIndex;
    const char* expectedCaption;
};

// gtest prints a failing parameter with PrintTo, so a failure shows the case's label instead of a
// byte dump of the struct.
void PrintTo(const TopIndexCase& c, std::ostream* os) { *os << c.name; }

class TopIndexLet : public ComboBoxHost, public ::testing::WithParamInterface<TopIndexCase> {};

// Each case adds `items` names and sets TopIndex once. For example, "far_beyond_is_last" asks for
// 1'000'000 of 4 items and gets index 3, "EFF2". An index of -1, or any index on an empty list,
// selects nothing and leaves the caption empty.
TEST_P(TopIndexLet, SelectsAndShowsWithoutRaisingClick)
{
    const TopIndexCase& c = GetParam();
    const char* names[] = {"KTV1", "KTV2", "EFF1", "EFF2"};
    for (int i = 0; i < c.items; ++i)
        combo->setAddItem(QString::fromLatin1(names[i]));
    // Drops the AddItem announcements so the check below sees only what setTopIndex raised.
    changed.clear();

    combo->setTopIndex(c.set);
    EXPECT_EQ(combo->TopIndex(), c.expectedIndex);
    EXPECT_EQ(combo->Caption(), QString::fromLatin1(c.expectedCaption));
    EXPECT_EQ(changed, std::vector<QString>{"TopIndex"});
    EXPECT_TRUE(clicks.empty());
}

// The last argument turns each case's name into the test's suffix, e.g.
// SelectsAndShowsWithoutRaisingClick/count_is_last.
INSTANTIATE_TEST_SUITE_P(
    C_ComboBox, TopIndexLet,
    ::testing::Values(TopIndexCase{"inside", 4, 2, 2, "EFF1"},
                      TopIndexCase{"count_is_last", 4, 4, 3, "EFF2"},
                      TopIndexCase{"far_beyond_is_last", 4, 1'000'000, 3, "EFF2"},
                      TopIndexCase{"minus_one_selects_nothing", 4, -1, -1, ""},
                      TopIndexCase{"empty_list_selects_nothing", 0, 0, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The selection is set to 1 first, so the checks at the end prove that a rejected value stored
// nothing and announced nothing.
TEST_F(Properties, TopIndexTheListCannotTakeChangesNothing)
{
    Fill({"MIC1", "MIC2"});
    combo->setTopIndex(1);
    changed.clear();

    // Both values fit a 16-bit signed integer (-32768 is its lowest), so they reach the range
    // check and throw InvalidProcedureCall, not Overflow.
    for (int bad : {-2, -32768}) {
        try {
            combo->setTopIndex(bad);
            ADD_FAILURE() << bad << " was taken";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), RuntimeError::InvalidProcedureCall) << bad;
        }
    }
    // -40000 is below -32768, so the 16-bit conversion fails first and throws Overflow.
    try {
        combo->setTopIndex(-40000);
        ADD_FAILURE() << "an index beyond 16 bits was taken";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::Overflow);
    }
    EXPECT_EQ(combo->TopIndex(), 1);
    EXPECT_EQ(combo->Caption(), QStringLiteral("MIC2"));
    EXPECT_TRUE(changed.empty());
}

TEST_F(Properties, ListGrowsTwelveAndAHalfPixelsPerItem)
{
    // Each item adds 12.5 pixels and halves round to even: 1 item gives 12.5, which becomes 12; 3
    // give 37.5, which becomes 38; 5 give 62.5, which becomes 62.
    const int expected[] = {12, 25, 38, 50, 62, 75};  // halves round to even
    for (int n = 1; n <= 6; ++n) {
        combo->setAddItem(QStringLiteral("MIC%1").arg(n));
        EXPECT_EQ(combo->List()->height(), expected[n - 1]) << n << " items";
    }
    // The list is as wide as the face, 70 pixels, whatever it holds.
    EXPECT_EQ(combo->List()->width(), 70);
}

TEST_F(Properties, ShowSizeSwitchesTheFaceAndIsAnnounced)
{
    EXPECT_EQ(combo->VisibleFace(), C_ComboBox::Image1);
    // ShowSize swaps Image1 for Image3 and shrinks the face from 70x19 to 70x16. Setting it back
    // restores both.
    combo->setShowSize(true);
    EXPECT_TRUE(combo->ShowSize());
    EXPECT_EQ(combo->VisibleFace(), C_ComboBox::Image3);
    EXPECT_EQ(combo->size(), QSize(70, 16));
    EXPECT_EQ(changed, std::vector<QString>{"ShowSize"});
    combo->setShowSize(false);
    EXPECT_EQ(combo->size(), QSize(70, 19));
    EXPECT_EQ(combo->VisibleFace(), C_ComboBox::Image1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Properties, TheHostGetsTheFaceSizeBackWhateverItAsks)
{
    EXPECT_EQ(combo->size(), QSize(70, 19));
    // resize is overridden by the face: a request for 200x50 still leaves 70x19.
    combo->resize(200, 50);
    EXPECT_EQ(combo->size(), QSize(70, 19));

    PropertyBag compact;
    compact.WriteProperty(QStringLiteral("ShowSize"), true);
    combo->ReadProperties(compact);
    EXPECT_EQ(combo->size(), QSize(70, 16));
    combo->resize(70, 19);
    EXPECT_EQ(combo->size(), QSize(70, 16));
    EXPECT_EQ(combo->VisibleFace(), C_ComboBox::Image3);
    // The mask's bounding box is one pixel wider and taller than the 70x16 face.
    EXPECT_EQ(combo->mask().boundingRect(), QRect(0, 0, 71, 17));
}

TEST_F(Properties, EveryPersistedKeyIsWrittenDefaultsIncluded)
{
    PropertyBag fresh;
    // A default control writes its only key, ShowSize, even though it holds the default value
    // false.
    combo->WriteProperties(fresh);
    EXPECT_EQ(fresh.Names(), QStringList{"ShowSize"});
    EXPECT_EQ(fresh.ReadProperty("ShowSize"), QVariant(false));

    // Items and the selection are the host's business at run time, never stored.
    Fill({"MUSIC1", "MUSIC2"});
    combo->setTopIndex(1);
    PropertyBag stored;
    stored.WriteProperty(QStringLiteral("ShowSize"), QStringLiteral("True"));  // as a layout file has it
    C_ComboBox loaded;
    // `loaded` is a separate control, so the items and selection above cannot reach its bag. The
    // stored string "True" reads as true and is written back as a bool.
    loaded.ReadProperties(stored);
    PropertyBag written;
    loaded.WriteProperties(written);
    EXPECT_EQ(written.Names(), QStringList{"ShowSize"});
    EXPECT_EQ(written.ReadProperty("ShowSize"), QVariant(true));
}

TEST_F(Properties, AMissingKeyReadsAsTheFullSizeFace)
{
    combo->setShowSize(true);
    // An empty bag resets ShowSize to false and the size to the full 70x19 face, even after
    // ShowSize was set true.
    combo->ReadProperties(PropertyBag());
    EXPECT_FALSE(combo->ShowSize());
    EXPECT_EQ(combo->size(), QSize(70, 19));
}

namespace {

// The pixels of `image` that carry the caption's light yellow lettering, left
// of the arrow button.
QRect LetteringIn(const QImage& image)
{
    // Takes the bounding box of yellowish pixels: red and green above 150, and blue at least 40
    // below red. The pen colour 0xFF,0xFF,0x80 passes (128 < 215), and black fails. The rightmost
    // 14 columns are skipped.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() - 14; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() > 150 && c.blue() < c.red() - 40)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// The bool parameter is true for the compact (ShowSize) face.
class CaptionPlace : public ComboBoxHost, public ::testing::WithParamInterface<bool> {};

}  // namespace

// The caption's box starts 40 twips in and 50 down (10 on the compact face),
// and the text stands at its top, not in the middle of the face.
TEST_P(CaptionPlace, StandsAtTheTopLeftOfItsBoxInEitherLook)
{
    const bool compact = GetParam();
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("ShowSize"), compact);
    combo->ReadProperties(bag);
    Fill({"MUSIC1"});
    combo->setTopIndex(0);
    ShowAt();
    const QImage shown = combo->grab().toImage();

    // Finds the label that shows MUSIC1. The last match wins if several do.
    const QLabel* caption = nullptr;
    for (const QLabel* label : combo->findChildren<QLabel*>())
        caption = label->text() == QStringLiteral("MUSIC1") ? label : caption;
    ASSERT_NE(caption, nullptr);
    // The reference image uses the same size, a black background and the caption label's font. The
    // same yellow text is drawn top-left aligned at the twip offsets converted to pixels.
    QImage expected(shown.size(), QImage::Format_ARGB32);
    expected.fill(Qt::black);
    QPainter painter(&expected);
    painter.setFont(caption->font());
    painter.setPen(QColor(0xFF, 0xFF, 0x80));
    painter.drawText(QRect(Twips::ToPixels(40), Twips::ToPixels(compact ? 10 : 50), 100, 100),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("MUSIC1"));
    painter.end();

    const QRect ink = LetteringIn(shown);
    ASSERT_FALSE(ink.isEmpty());
    // Where the lettering starts; its far end blends with the face behind it.
    EXPECT_EQ(ink.topLeft(), LetteringIn(expected).topLeft());
    // The lowest lettering row must leave at least the bottom two pixel rows of the face clear.
    EXPECT_LE(ink.bottom(), combo->height() - 2) << "the lettering stays in the text field";
}

INSTANTIATE_TEST_SUITE_P(C_ComboBox, CaptionPlace, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "compact" : "normal"); });
