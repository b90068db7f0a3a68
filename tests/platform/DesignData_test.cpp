/*
 * Checks that DesignData reads sectioned text into property bags with typed values, rejects a
 * malformed line with a std::runtime_error whose message names that line, and loads the same text
 * from a file. Quoted values come back as strings with their inner spaces and '=' kept, and &H
 * values and plain integers come back as ints. A decimal comes back as its text.
 */
#include "platform/DesignData.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The sample covers a comment and a blank line, a quoted value holding '=', hex, a decimal, a
// negative number, an indexed section name and spaces around the key and '='.
const char* const Sample = R"(; a comment, then a blank line

[Label4]
Caption = "  NO DSP = off  "
ForeColor = &HFFFF00
FontSize = 14.25
Left = -120

[C_ScrollBar4(2)]
  Width   =   1095
Title = ""
)";

TEST(DesignData, ReadsSectionsAndTypedValues)
{
    const DesignData data = DesignData::FromText(QString::fromLatin1(Sample));
    const PropertyBag label = data.Bag(QStringLiteral("Label4"));
    EXPECT_EQ(label.ReadProperty(QStringLiteral("Caption")), QVariant(QStringLiteral("  NO DSP = off  ")));
    EXPECT_EQ(label.ReadProperty(QStringLiteral("ForeColor")), QVariant(0xFFFF00));
    // 14.25 is not parsed as a number; it stays the string as written.
    EXPECT_EQ(label.ReadProperty(QStringLiteral("FontSize")), QVariant(QStringLiteral("14.25")));
    EXPECT_EQ(label.ReadProperty(QStringLiteral("Left")), QVariant(-120));

    // Item builds the name for element 2 of C_ScrollBar4, which must match the header written as
    // "[C_ScrollBar4(2)]".
    const QString fader = DesignData::Item(QStringLiteral("C_ScrollBar4"), 2);
    ASSERT_TRUE(data.Has(fader));
    EXPECT_EQ(data.Bag(fader).ReadProperty(QStringLiteral("Width")), QVariant(1095));
    EXPECT_EQ(data.Bag(fader).ReadProperty(QStringLiteral("Title")), QVariant(QString()));

    // An absent section is not an error: Has is false and Bag gives an empty bag instead of
    // throwing.
    EXPECT_FALSE(data.Has(QStringLiteral("Label5")));
    EXPECT_TRUE(data.Bag(QStringLiteral("Label5")).IsEmpty());
}

TEST(DesignData, RejectsLinesThatAreNoSettingNamingTheLine)
{
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"Left = 5\n", "line 1"},                 // before any section
        {"[Label4]\n\nLeft 5\n", "line 3"},       // no '='
        {"[Label4]\n= 5\n", "line 2"},            // no key
    };
    for (const Case& c : cases) {
        try {
            DesignData::FromText(QString::fromLatin1(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
        }
    }
}

TEST(DesignData, LoadsAFileAndRefusesAMissingOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("MainFrm_Test.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Sample);
    file.close();

    const DesignData loaded = DesignData::Load(path);
    EXPECT_EQ(loaded.Bag(QStringLiteral("Label4")).ReadProperty(QStringLiteral("Left")), QVariant(-120));
    EXPECT_THROW(DesignData::Load(dir.filePath(QStringLiteral("absent.txt"))), std::runtime_error);
}

}  // namespace
