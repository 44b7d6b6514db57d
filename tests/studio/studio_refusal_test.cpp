#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "studio/studio_server.h"

namespace zuv::studio {
namespace {

// Requests the studio must refuse before it touches anything, each with a plain 403 (or 413
// for a body beyond the limit) and no detail.
class StudioRefusalTest : public ::testing::Test {
 protected:
  StudioServer server{0};
  httplib::Client client{"127.0.0.1", server.Port()};
  std::string host = "127.0.0.1:" + std::to_string(server.Port());
  std::string origin = "http://" + host;
  std::string cookie = "zuveza_studio=" + server.Token();
};

TEST_F(StudioRefusalTest, RefusesRequestsWithoutTheRightToken) {
  struct Case {
    const char* what;
    std::string path;
    httplib::Headers headers;
  };
  const Case cases[] = {
      {"no token", "/", {}},
      {"a wrong token in the URL", "/?token=" + std::string(64, '0'), {}},
      {"a wrong cookie", "/api/explorer", {{"Cookie", "zuveza_studio=" + std::string(64, 'a')}}},
      {"a shortened token", "/?token=" + server.Token().substr(1), {}},
      {"a foreign Host",
       "/?token=" + server.Token(),
       {{"Host", "evil.example:" + std::to_string(server.Port())}}},
      {"localhost instead of the address",
       "/",
       {{"Cookie", cookie}, {"Host", "localhost:" + std::to_string(server.Port())}}},
      {"a foreign origin on the event stream",
       "/api/events?window=explorer",
       {{"Cookie", cookie}, {"Origin", "http://evil.example"}}},
      {"another site's stream",
       "/api/events?window=explorer",
       {{"Cookie", cookie}, {"Sec-Fetch-Site", "cross-site"}}},
  };
  for (const Case& c : cases) {
    httplib::Result r = client.Get(c.path, c.headers);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, 403) << c.what;
    EXPECT_EQ(r->body, "Forbidden") << c.what;
    EXPECT_FALSE(r->has_header("Set-Cookie")) << c.what;
    EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin")) << c.what;
  }
}

TEST_F(StudioRefusalTest, RefusesChangesFromAnotherOrigin) {
  for (const httplib::Headers& headers :
       {httplib::Headers{{"Cookie", cookie}},
        httplib::Headers{{"Cookie", cookie}, {"Origin", "http://evil.example"}},
        httplib::Headers{{"Cookie", cookie}, {"Origin", "null"}}}) {
    httplib::Result r = client.Post("/api/explorer/close", headers, "{}", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 403);
  }
}

TEST_F(StudioRefusalTest, RefusesAnOversizedBody) {
  const std::string body(2 << 20, 'x');
  httplib::Result r = client.Post("/api/explorer/open", {{"Cookie", cookie}, {"Origin", origin}},
                                  body, "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 413);
}

TEST_F(StudioRefusalTest, TheTokenInTheUrlBecomesAStrictHttpOnlyCookie) {
  httplib::Result r = client.Get("/?token=" + server.Token());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Set-Cookie"), cookie + "; Path=/; HttpOnly; SameSite=Strict");
  EXPECT_EQ(r->get_header_value("Referrer-Policy"), "no-referrer");
  EXPECT_EQ(server.Token().size(), 64u);
  httplib::Result page = client.Get("/studio.js", {{"Cookie", cookie}});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_LT(page->body.size(), 1u << 20);
}

}  // namespace
}  // namespace zuv::studio
