// Hostile skin packages and options through `wendtext skin-info`: every one ends in a clear
// error that says where it happened, exit status 1, bounded memory, and no sanitizer report.

#include <gtest/gtest.h>

#include <sstream>

#include "skin/data/PackageBytes.h"
#include "skin/data/SkinFixtures.h"
#include "skin/data/SkinInfoCommand.h"

namespace wt {
namespace {

using test::TempDir;
using test::TextBytes;

struct Result {
  int status;
  std::string out, err;
};

// Writes the package under `name` and runs skin-info on it, returning the status and both streams.
Result SkinInfo(const TempDir& dir, const std::string& name, const std::vector<std::uint8_t>& package) {
  dir.Write(name, package);
  std::ostringstream out, err;
  int status = RunSkinInfo({dir.native() + name}, out, err);
  return {status, out.str(), err.str()};
}

const std::vector<std::uint8_t> kOptions = TextBytes(u"[GLOBALINFO]\nVERSION=7.00\nMASTERBITMAP=MASTER.BMP\n");

// The member's declared unpacked size is checked against the 512 MiB cap before any inflating;
// INT32_MAX and a size one byte over 512 MiB are both refused, although the deflated data is only
// the small options text.
TEST(SkinLoaderSafety, AMemberLargerThanAPackageMayHoldIsRefusedBeforeInflating) {
  TempDir dir;
  // Declares 2 GiB - 1 bytes; nothing is inflated or reserved for it.
  for (std::int32_t size : {INT32_MAX, (512 << 20) + 1}) {
    auto package = test::PackageHeader(1);
    test::AppendRawMember(package, "Options.dat", size, DeflateMember(kOptions));
    Result r = SkinInfo(dir, "big.asz", package);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "The members of a skin package may hold 512 MiB at most (package \"" + dir.native() +
                         "big.asz\", member \"Options.dat\")\n");
  }
}

// A negative or zero member count, a package lacking Options.dat and an empty Options.dat all end
// in the same missing-options error.
TEST(SkinLoaderSafety, PackagesWithoutOptionsAreLoadErrors) {
  TempDir dir;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> package;
  } cases[] = {
      {"negative.asz", test::PackageHeader(INT32_MIN)},
      {"none.asz", WritePackage({{u"Master.bmp", test::BmpBytes(test::Solid24(4, 4, 0x102030))}})},
      {"empty.asz", WritePackage({{u"Options.dat", {}}})},
      {"zero.asz", test::PackageHeader(0)},
  };
  for (const auto& c : cases) {
    Result r = SkinInfo(dir, c.name, c.package);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err, "The skin holds no options: \"Options.dat\" is missing or empty (package \"" + dir.native() +
                         c.name + "\")\n")
        << c.name;
  }
}

// Cutting 20 bytes from the end breaks the last member, and the message names that member.
TEST(SkinLoaderSafety, ErrorsSayWhereTheyHappened) {
  TempDir dir;
  auto cut = WritePackage({{u"Options.dat", kOptions}, {u"Master.bmp", test::BmpBytes(test::Solid24(40, 40, 1))}});
  cut.resize(cut.size() - 20);
  Result r = SkinInfo(dir, "cut.asz", cut);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Stream read error (package \"" + dir.native() + "cut.asz\", member \"Master.bmp\")\n");

  // A conversion error names the package, the options file, the section and the key.
  r = SkinInfo(dir, "bad.asz",
               WritePackage({{u"Options.dat", TextBytes(u"[GLOBALINFO]\nSHADOW1BLUR=soft\n[PANEL]\nCOLOR=1\n")}}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "''soft'' is not a valid integer value (package \"" + dir.native() +
                       "bad.asz\", \"Options.dat\", section [GLOBALINFO], key SHADOW1BLUR)\n");

  // Zero states, margins and default margin make the margin division fail at this key.
  r = SkinInfo(dir, "div.asz",
               WritePackage({{u"Options.dat", TextBytes(u"[PANEL]\nBORDERSMASK=^0000^0000^0010^0010^0000^0000^0000^0000^0^0^1^0\n")}}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Division by zero (package \"" + dir.native() +
                       "div.asz\", \"Options.dat\", section [PANEL], key BORDERSMASK)\n");

  // An image that cannot be decoded is left out, and said so.
  r = SkinInfo(dir, "image.asz", WritePackage({{u"Options.dat", kOptions}, {u"Master.bmp", test::Bytes("BMnonsense")}}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "warning: The image \"Master.bmp\" cannot be decoded and is left out (package \"" + dir.native() +
                       "image.asz\")\n");
}

}  // namespace
}  // namespace wt
