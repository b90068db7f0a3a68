// What is begun over a link ends once: with its owner, or before the link's
// failure message when the link goes down first.
#include "link/LinkBound.h"

#include "LinkFixture.h"

#include <optional>

namespace {

class LinkBoundTest : public LinkFixture {
protected:
    void LoseTheLink() { link.Timer4_Timer(); }  // the watchdog's expiry

    QStringList events;
};

}  // namespace

TEST_F(LinkBoundTest, TheLinkGoingDownEndsWhatWasBegunOverItInnermostFirstBeforeItsMessage)
{
    Connect();
    boxes.onShow = [this](const RecordingMessageBox::Shown&) { events << "box"; };
    {
        LinkBound outer(link, [this] { events << "outer"; });
        LinkBound inner(link, [this] { events << "inner"; });
        LoseTheLink();
        EXPECT_EQ(events, (QStringList{"inner", "outer", "box"}));
    }
    EXPECT_EQ(events.size(), 3) << "ended again by its owner: " << events.join(", ").toStdString();
}

TEST_F(LinkBoundTest, EndedByItsOwnerItIsNotEndedAgainByTheLinksLoss)
{
    Connect();
    std::optional<LinkBound> bound;
    bound.emplace(link, [this] { events << "ended"; });
    bound->End();
    bound.reset();
    LoseTheLink();
    EXPECT_EQ(events, QStringList{"ended"});
}

// Begun while no link is up, it belongs to no link: one found and lost
// later leaves it to its owner.
TEST_F(LinkBoundTest, BegunWithoutALinkItEndsWithItsOwnerAlone)
{
    {
        LinkBound bound(link, [this] { events << "ended"; });
        Connect();
        LoseTheLink();
        EXPECT_TRUE(events.isEmpty());
    }
    EXPECT_EQ(events, QStringList{"ended"});
}
