// The web address check and the command that opens an address (built, not started).
#include <gtest/gtest.h>

#include "platform/web_address.h"

namespace tova::platform {
namespace {

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened) {
  const struct {
    const char* address;
    bool opened;
  } cases[] = {
      {"http://example.com/", true},     {"https://example.com/a?b=c", true}, {"HTTPS://example.com", true},
      {"http:", false},                  {"https:", false},                   {"ftp://example.com", false},
      {"file:///etc/passwd", false},     {"javascript:alert(1)", false},      {"", false},
      {"-http://example.com", false},    {"http://a\nb", false},             {"www.example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.opened) << c.address;
}

TEST(WebAddress, TheAddressIsOneArgumentOfXdgOpen) {
  // No shell reads it: blanks, quotes and semicolons stay inside the one argument.
  const std::string address = "https://example.com/a b';rm -rf ~;'";
  EXPECT_EQ(WebAddressCommand(address), (std::vector<std::string>{"xdg-open", address}));
}

}  // namespace
}  // namespace tova::platform
