#include "studio/request_guard.h"

#include <httplib.h>

#include <array>
#include <cstdio>
#include <random>

namespace zuv::studio {

namespace {

constexpr char kCookie[] = "zuveza_studio";

// Equal length and content, compared without an early exit.
bool SameSecret(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string CookieValue(const std::string& header, const std::string& name) {
  size_t at = 0;
  while (at < header.size()) {
    size_t end = header.find(';', at);
    if (end == std::string::npos) end = header.size();
    std::string part = header.substr(at, end - at);
    const size_t first = part.find_first_not_of(' ');
    part = first == std::string::npos ? "" : part.substr(first);
    if (part.starts_with(name + "=")) return part.substr(name.size() + 1);
    at = end + 1;
  }
  return {};
}

bool ChangesSomething(const httplib::Request& request) {
  return request.method != "GET" && request.method != "HEAD";
}

}  // namespace

std::string NewToken() {
  std::array<unsigned char, 32> bytes{};
#ifdef _WIN32
  std::random_device source("rand_s");  // the system's generator (RtlGenRandom)
#else
  std::random_device source("/dev/urandom");
#endif
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(source());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

RequestGuard::RequestGuard(std::string token, int port)
    : token_(std::move(token)),
      host_("127.0.0.1:" + std::to_string(port)),
      origin_("http://" + host_) {}

bool RequestGuard::HasToken(const httplib::Request& request, bool& from_url) const {
  from_url = request.has_param("token") && SameSecret(request.get_param_value("token"), token_);
  if (from_url) return true;
  return SameSecret(CookieValue(request.get_header_value("Cookie"), kCookie), token_);
}

// Browsers send Origin with every request that is not a GET; a same-origin GET (the event
// stream) may come without one, and then its fetch metadata must not name another site.
bool RequestGuard::FromOurOrigin(const httplib::Request& request) const {
  if (request.has_header("Origin")) return request.get_header_value("Origin") == origin_;
  if (ChangesSomething(request)) return false;
  return !request.has_header("Sec-Fetch-Site") ||
         request.get_header_value("Sec-Fetch-Site") == "same-origin" ||
         request.get_header_value("Sec-Fetch-Site") == "none";
}

bool RequestGuard::Admit(const httplib::Request& request, httplib::Response& response) const {
  bool from_url = false;
  const bool streams = request.path == "/api/events";
  const bool admitted = request.get_header_value("Host") == host_ && HasToken(request, from_url) &&
                        (!(ChangesSomething(request) || streams) || FromOurOrigin(request));
  if (!admitted) {
    response.status = 403;
    response.set_content("Forbidden", "text/plain");
    return false;
  }
  if (from_url) {
    response.set_header(
        "Set-Cookie", std::string(kCookie) + "=" + token_ + "; Path=/; HttpOnly; SameSite=Strict");
  }
  response.set_header("Cache-Control", "no-store");
  response.set_header("X-Content-Type-Options", "nosniff");
  response.set_header("Referrer-Policy", "no-referrer");
  return true;
}

}  // namespace zuv::studio
