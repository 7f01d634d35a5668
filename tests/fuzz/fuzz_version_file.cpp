// The version file, as the maker's web site (or anyone between) sends it.

#include "fuzz_support.h"
#include "update/version_file.h"

using namespace tintorello;
using fuzz::require;

// A value ends within 255 characters of its start, each at most four bytes of UTF-8.
constexpr std::size_t kLongestValue = 255 * 4;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const update::UpdateNews news = update::ReadVersionFile(fuzz::asText(data, size), "3.5");
    require(news.latest.size() <= kLongestValue, "the version read is short");
    for (const std::string &feature : news.features)
        require(feature.size() <= kLongestValue, "a feature read is short");
    require(update::CompareVersions(news.latest, news.latest) == update::Verdict::Latest,
            "a version is never an update of itself");
    return 0;
}
