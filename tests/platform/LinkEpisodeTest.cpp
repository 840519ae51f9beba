// A link that keeps failing: the first loss and its return are news, later ones are counted and
// summed up at most once an hour; a link that stays up ends the episode.
#include "platform/LinkEpisode.h"

#include <gtest/gtest.h>

namespace vtl {
namespace {

TEST(LinkEpisode, AFlappingLinkGivesTheFirstLossThenAnHourlyCount) {
    LinkEpisode episode;
    EXPECT_TRUE(episode.Lost(0.0));
    EXPECT_TRUE(episode.Up(5.0));
    // A peer that closes at once, every 5 s for two hours: 1440 more losses.
    int reported = 0, news = 0, summed = 0, lines = 0;
    for (double t = 5.0; t < 7200.0; t += 5.0) {
        reported += episode.Lost(t);
        news += episode.Up(t + 1.0);
        if (const int losses = episode.TakeSummary(t + 1.0); losses > 0) {
            summed += losses;
            ++lines;
        }
    }
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(news, 0);
    EXPECT_EQ(lines, 1);  // at 3600 s; the second hour's count is due at 7200 s
    EXPECT_EQ(episode.TakeSummary(7201.0), 1439 - summed);
    EXPECT_EQ(episode.TakeSummary(7202.0), 0);
}

TEST(LinkEpisode, ALinkThatStayedUpStartsAFreshEpisode) {
    const struct {
        const char* name;
        double upFor;
        bool lossIsNews;
    } cases[] = {
        {"up long enough", LinkEpisode::StableSeconds, true},
        {"not long enough", LinkEpisode::StableSeconds - 1.0, false},
    };
    for (const auto& c : cases) {
        LinkEpisode episode;
        ASSERT_TRUE(episode.Lost(0.0));
        episode.Up(10.0);
        EXPECT_EQ(episode.Lost(10.0 + c.upFor), c.lossIsNews) << c.name;
        EXPECT_EQ(episode.Up(20.0 + c.upFor), c.lossIsNews) << c.name;
    }
    // Losses still to sum up keep the episode open until their line.
    LinkEpisode episode;
    episode.Lost(0.0);
    episode.Up(1.0);
    episode.Lost(2.0);
    episode.Up(3.0);
    EXPECT_FALSE(episode.Lost(3.0 + 2 * LinkEpisode::StableSeconds));
}

}  // namespace
}  // namespace vtl
