// The holds that keep the queue oldest first never reach the saved state:
// a job held for the order is saved pending, a hold on new jobs made for
// it goes, everything else stays as PAPPL wrote it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/queue_order.h"

namespace velko::server {
namespace {

struct ForgetCase {
  const char* name;
  std::string saved;
  std::set<int> jobs;
  bool newJobs;
  std::string kept;
};

class ForgetHoldsTest : public testing::TestWithParam<ForgetCase> {};

TEST_P(ForgetHoldsTest, SavesTheQueueAsIfNotHeld) {
  const ForgetCase& c = GetParam();
  EXPECT_EQ(ForgetHolds(c.saved, c.jobs, c.newJobs), c.kept);
}

const std::string kHeld3 = R"(Job format="application/pdf" id="3" name="a" state="4" state_reasons="0")";
const std::string kHeld13 = R"(Job format="application/pdf" id="13" name="b" state="4")";

INSTANTIATE_TEST_SUITE_P(
    Lines, ForgetHoldsTest,
    testing::Values(
        ForgetCase{"OurHeldJobIsPending", kHeld3 + "\n", {3}, false,
                   R"(Job format="application/pdf" id="3" name="a" state="3" state_reasons="0")" "\n"},
        ForgetCase{"OtherHeldJobStaysHeld", kHeld13 + "\n", {3}, false, kHeld13 + "\n"},
        ForgetCase{"IdMatchedWhole", kHeld13 + "\n", {1}, false, kHeld13 + "\n"},
        ForgetCase{"CompletedJobAsSaved", "Job id=\"3\" state=\"9\"\n", {3}, false, "Job id=\"3\" state=\"9\"\n"},
        ForgetCase{"OurHoldOnNewJobsGoes", "MaxActiveJobs 1000\nHoldNewJobs\nNextJobId 4\n", {}, true,
                   "MaxActiveJobs 1000\nNextJobId 4\n"},
        ForgetCase{"UsersHoldOnNewJobsStays", "HoldNewJobs\n", {}, false, "HoldNewJobs\n"}),
    [](const testing::TestParamInfo<ForgetCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velko::server
