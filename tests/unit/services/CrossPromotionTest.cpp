// The cross-promotion link: details page, encoded package id, referrer naming this app; and
// ids that are too long are refused with a line instead of opened.
#include <string>

#include "ServiceFixture.h"
#include "platform/engine/PercentEncoding.h"
#include "services/ServiceSettings.h"
#include "services/UTMCrossPromotionManager.h"

namespace {

constexpr const char* kPage = "https://store.example/details?id=";

struct EncodingCase {
  const char* value;
  const char* encoded;
};

class PercentEncodingCases : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(PercentEncodingCases, EncodesEverythingButUnreservedCharacters) {
  EXPECT_EQ(eng::percentEncode(GetParam().value), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PercentEncodingCases,
    ::testing::Values(EncodingCase{"", ""}, EncodingCase{"com.busline.citytaxi", "com.busline.citytaxi"},
                      EncodingCase{"A-Z_a~z.0-9", "A-Z_a~z.0-9"}, EncodingCase{"a&b", "a%26b"},
                      EncodingCase{"a b", "a%20b"}, EncodingCase{"x#frag", "x%23frag"},
                      EncodingCase{"k=v?q/%", "k%3Dv%3Fq%2F%25"}, EncodingCase{"\xC3\xA9", "%C3%A9"},
                      EncodingCase{"line\nbreak", "line%0Abreak"}));

TEST(CrossPromotionLink, BuildsDetailsPageIdAndReferrerInOrder) {
  EXPECT_EQ(UTMCrossPromotionManager::linkFor(kPage, "com.other.game", "com.busline.citybus"),
            "https://store.example/details?id=com.other.game&referrer=utm_source%3Dcom.busline.citybus");
  EXPECT_EQ(UTMCrossPromotionManager::linkFor(kPage, "", "com.busline.citybus"),
            "https://store.example/details?id=&referrer=utm_source%3Dcom.busline.citybus");
  // An id that tries to add a parameter or a fragment stays one query value.
  const std::string link = UTMCrossPromotionManager::linkFor(kPage, "x&referrer=evil#f", "own");
  EXPECT_EQ(link, "https://store.example/details?id=x%26referrer%3Devil%23f&referrer=utm_source%3Down");
  EXPECT_EQ(link.find('#'), std::string::npos);
}

class CrossPromotionManager : public ServiceFixture {
 protected:
  UTMCrossPromotionManager& manager() {
    auto& m = service<UTMCrossPromotionManager>("UTMCrossPromotionManager");
    m.appDetailsPage = kPage;
    frame();
    return m;
  }
};

TEST_F(CrossPromotionManager, OpensTheLinkThroughTheEngineAndRegistersItself) {
  UTMCrossPromotionManager& m = manager();
  EXPECT_EQ(UTMCrossPromotionManager::instance.get(), &m);
  m.OpenLinkUTM("com.other.game");
  ASSERT_EQ(engine.app.openedUrls.size(), 1u);
  EXPECT_EQ(engine.app.openedUrls[0],
            std::string(kPage) + "com.other.game&referrer=utm_source%3D" + engine.app.packageId);
}

TEST_F(CrossPromotionManager, RefusesAPackageIdOfTenKilobytesWithAnErrorLine) {
  UTMCrossPromotionManager& m = manager();
  m.OpenLinkUTM(std::string(10 * 1024, 'a'));
  EXPECT_TRUE(engine.app.openedUrls.empty());
  EXPECT_TRUE(logged("Cross-promotion link not opened: the package id is 10240 bytes long"));
  // The longest accepted id still opens.
  m.OpenLinkUTM(std::string(UTMCrossPromotionManager::kMaxPackageIdBytes, 'a'));
  EXPECT_EQ(engine.app.openedUrls.size(), 1u);
}

}  // namespace

namespace {

// The shipped settings name what the services need: four promoted titles, each a package id
// that goes into a link unchanged, a details page ending in "id=", and a hashed test device.
TEST(ServiceSettings, TheShippedDocumentHoldsTheServicesIdentifiers) {
  const auto titles = services::promotedTitles();
  ASSERT_EQ(titles.size(), 4u);
  for (const auto& id : titles) {
    EXPECT_EQ(eng::percentEncode(id), id);
    EXPECT_NE(id.find('.'), std::string::npos) << id;
  }
  const std::string page = services::appDetailsPage();
  ASSERT_GE(page.size(), 3u);
  EXPECT_EQ(page.substr(page.size() - 3), "id=");
  EXPECT_EQ(services::consentTestDeviceId().size(), 32u);
  EXPECT_FALSE(services::ownStorePage().empty());
}

}  // namespace
