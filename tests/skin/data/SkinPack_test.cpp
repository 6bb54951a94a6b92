/*
 * Tests the packed skin reader against packages from WritePackage and against hand-built bytes. A
 * package holds the magic "ASzf", a member count N, and then for each member a name length L, the
 * name, a size S and a zlib stream. PackageReader reads the source lent to a TacSkinConvertor in
 * chunks of a given size. Members named Options.dat, in any case, fill Options, and the rest
 * become Items, with IsBitmap set for .bmp names. On a wrong magic the reader resets the caller's
 * pointer; other errors throw with the members read so far kept. StoredSkins' lookup and copy are
 * tested at the end.
 */
#include "skin/data/SkinPack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "framework/Exceptions.h"
#include "framework/Format.h"
#include "platform/kernel/Unicode.h"
#include "skin/data/PackageBytes.h"
#include "skin/data/SkinPackWriter.h"
#include "skin/data/StoredSkins.h"

namespace wt {
namespace {

using test::AppendMember;
using test::AppendRawMember;
using test::Bytes;
using test::PackageHeader;

// Content that compresses poorly, so that streams span many input chunks.
std::vector<std::uint8_t> Noise(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(rng() % 7 == 0 ? rng() : 'a' + rng() % 3);
  return out;
}

// LendSource only borrows the package bytes, so the source is detached before they go away. The
// pointer is checked first because PackageReader may reset it.
std::unique_ptr<TacSkinConvertor> Read(const std::vector<std::uint8_t>& package,
                                       std::size_t chunk = 131072) {
  auto convertor = std::make_unique<TacSkinConvertor>();
  convertor->LendSource(package);
  PackageReader(convertor, chunk);
  if (convertor) convertor->DetachSource();
  return convertor;
}

// The message of the error that reading `package` raises, or "" when it reads.
std::string ReadError(const std::vector<std::uint8_t>& package, std::size_t chunk = 131072) {
  try {
    Read(package, chunk);
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

// Options.dat is not an item, so three members give two Items and an ItemCount of N - 1 = 2.
TEST(SkinPackTest, ReadsWhatTheWriterWrote) {
  auto options = Bytes("[GLOBALINFO]\nVERSION=7.00\n");
  auto master = Noise(5000, 1);
  auto glow = Noise(300, 2);
  auto package = WritePackage({{u"Options.dat", options}, {u"Master.bmp", master}, {u"CloseG.png", glow}});
  ASSERT_EQ(std::string(package.begin(), package.begin() + 4), "ASzf");

  auto convertor = Read(package);
  ASSERT_TRUE(convertor);
  EXPECT_EQ(convertor->ItemCount, 2);
  ASSERT_EQ(convertor->Items.size(), 2u);
  EXPECT_EQ(convertor->Items[0].Name, u"Master.bmp");
  EXPECT_TRUE(convertor->Items[0].IsBitmap);
  EXPECT_EQ(convertor->Items[0].Data, master);
  EXPECT_EQ(convertor->Items[1].Name, u"CloseG.png");
  EXPECT_FALSE(convertor->Items[1].IsBitmap);
  EXPECT_EQ(convertor->Items[1].Data, glow);
  ASSERT_TRUE(convertor->Options);
  EXPECT_EQ(*convertor->Options, options);
}

TEST(SkinPackTest, MembersUseDefaultCompressionHeader) {
  auto package = WritePackage({{u"Options.dat", Bytes("x")}});
  // magic, N, L, "Options.dat", S, then the zlib header of the default level
  std::size_t stream = 4 + 4 + 4 + 11 + 4;
  EXPECT_EQ(package[stream], 0x78);
  EXPECT_EQ(package[stream + 1], 0x9C);
}

class ChunkingTest : public ::testing::TestWithParam<std::size_t> {};

// Every member must start right after the previous stream's trailer, whatever the input chunks.
TEST_P(ChunkingTest, EachMemberEndsAtItsStreamEnd) {
  std::vector<PackageMember> members = {{u"Options.dat", Noise(1000, 3)}};
  for (unsigned i = 0; i < 5; ++i) {
    // Sizes 50, 4050, 8050, 12050 and 16050 put stream ends at many offsets within the chunks.
    members.push_back({u"Image" + IntToStr(i) + u".bmp", Noise(50 + i * 4000, 10 + i)});
  }
  auto convertor = Read(WritePackage(members), GetParam());
  ASSERT_TRUE(convertor);
  ASSERT_EQ(convertor->Items.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(convertor->Items[i].Data, members[i + 1].content);
  EXPECT_EQ(*convertor->Options, members[0].content);
}

// With 1-byte chunks every byte arrives on its own, which tests how the reader resumes across
// chunk ends.
INSTANTIATE_TEST_SUITE_P(Chunks, ChunkingTest, ::testing::Values(1, 2, 7, 64, 4096, 131072));

// Stored names are upper-cased before comparing, so only an upper-case query matches, and the
// options member is never found.
TEST(SkinPackTest, FindMemberComparesUpperCasedStoredNames) {
  auto convertor = Read(WritePackage({{u"Options.dat", Bytes("o")}, {u"Master.bmp", Bytes("m")}}));
  ASSERT_NE(convertor->FindMember(u"MASTER.BMP"), nullptr);
  EXPECT_EQ(convertor->FindMember(u"MASTER.BMP")->Data, Bytes("m"));
  EXPECT_EQ(convertor->FindMember(u"Master.bmp"), nullptr);
  EXPECT_EQ(convertor->FindMember(u"OPTIONS.DAT"), nullptr);
}

// The later options member replaces the earlier one, and a.BmP counts as a bitmap despite its
// case.
TEST(SkinPackTest, OptionsNameIgnoresCaseAndLaterReplacesEarlier) {
  auto convertor = Read(WritePackage({{u"OPTIONS.dat", Bytes("first")},
                                      {u"a.BmP", Bytes("a")},
                                      {u"options.DAT", Bytes("second")}}));
  ASSERT_TRUE(convertor->Options);
  EXPECT_EQ(*convertor->Options, Bytes("second"));
  ASSERT_EQ(convertor->Items.size(), 1u);
  EXPECT_TRUE(convertor->Items[0].IsBitmap);
  // N - 1 = 2 claims more image members than exist; the lookup stays inside what was read.
  EXPECT_EQ(convertor->ItemCount, 2);
  EXPECT_EQ(convertor->FindMember(u"B.BMP"), nullptr);
  EXPECT_NE(convertor->FindMember(u"A.BMP"), nullptr);
}

TEST(SkinPackTest, WrongMagicFreesTheConvertor) {
  // Magic is compared byte for byte, so a change of case alone is rejected.
  for (const char* magic : {"ASZF", "asZf", "PK\3\4"}) {
    auto package = PackageHeader(1, magic);
    AppendMember(package, "Options.dat", Bytes("x"));
    auto convertor = std::make_unique<TacSkinConvertor>();
    convertor->LendSource(package);
    try {
      PackageReader(convertor);
      FAIL() << "accepted magic " << magic;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), u"Loaded data is not a packed Tormel file");
    }
    // After a wrong magic the caller's pointer has been reset.
    EXPECT_FALSE(convertor);
  }
  // Two bytes are too short for the magic and give the same error.
  EXPECT_EQ(ReadError({'A', 'S'}), "Loaded data is not a packed Tormel file");
}

TEST(SkinPackTest, BadInputGivesTheSpecifiedErrors) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> package;
    const char* error;
  };
  auto header_only = PackageHeader(1);
  auto huge_size = PackageHeader(1);
  // A size of 0x7FFFFFFF goes over the 512 MiB member limit and is refused before inflating.
  AppendRawMember(huge_size, "Options.dat", 0x7FFFFFFF, DeflateMember(Bytes("tiny")));
  auto negative_size = PackageHeader(1);
  AppendRawMember(negative_size, "Options.dat", -5, DeflateMember(Bytes("tiny")));
  auto negative_name = PackageHeader(1);
  AppendInt32(negative_name, -1);
  auto huge_name = PackageHeader(1);
  // The name claims 100 MiB, but only 10 bytes follow.
  AppendInt32(huge_name, 100 * 1024 * 1024);
  huge_name.insert(huge_name.end(), 10, 'A');
  auto corrupt = PackageHeader(1);
  auto stream = DeflateMember(Noise(2000, 4));
  // Flipping every third byte from offset 10 leaves the header intact but corrupts the deflate
  // data.
  for (std::size_t i = 10; i < stream.size(); i += 3) stream[i] ^= 0x5A;
  AppendRawMember(corrupt, "Options.dat", 2000, stream);
  auto bad_header = PackageHeader(1);
  // These four bytes are not a valid zlib header.
  AppendRawMember(bad_header, "Options.dat", 4, {0x12, 0x34, 0x56, 0x78});
  auto full = WritePackage({{u"Options.dat", Noise(3000, 5)}});
  // Cutting the last 40 bytes ends the stream early.
  std::vector<std::uint8_t> truncated(full.begin(), full.end() - 40);

  const Case cases[] = {
      {"no member bytes", header_only, "Stream read error"},
      // More than a package may hold: refused before anything is inflated.
      {"size of 2 GB in a tiny file", huge_size, "The members of a skin package may hold 512 MiB at most"},
      {"negative size", negative_size, "Stream read error"},
      {"negative name length", negative_name, "Stream read error"},
      {"name of 100 MB", huge_name, "Stream read error"},
      {"corrupt stream", corrupt, "data error"},
      {"not a zlib header", bad_header, "data error"},
      {"truncated stream", truncated, "Stream read error"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadError(c.package), c.error) << c.what;
    // The same error must come with 1-byte chunks, so the outcome does not depend on chunking.
    EXPECT_EQ(ReadError(c.package, 1), c.error) << c.what << " (1-byte chunks)";
  }
}

TEST(SkinPackTest, NoMembersOrNoOptionsLeaveNoOptions) {
  // A count of 0 or below reads no members but still sets ItemCount to n - 1, giving -1 and -4.
  for (std::int32_t n : {0, -3}) {
    auto convertor = Read(PackageHeader(n));
    ASSERT_TRUE(convertor);
    EXPECT_FALSE(convertor->Options);
    EXPECT_TRUE(convertor->Items.empty());
    EXPECT_EQ(convertor->ItemCount, n - 1);
  }
  auto convertor = Read(WritePackage({{u"Master.bmp", Bytes("m")}}));
  EXPECT_FALSE(convertor->Options);
  EXPECT_EQ(convertor->Items.size(), 1u);
}

// The third member fails to inflate, but A.bmp and the options stay. ClearPackage then drops
// items, options and the source.
TEST(SkinPackTest, MembersBeforeAnErrorStay) {
  auto package = PackageHeader(3);
  AppendMember(package, "A.bmp", Bytes("aaaa"));
  AppendMember(package, "Options.dat", Bytes("opts"));
  AppendRawMember(package, "B.bmp", 10, {0x78, 0x9C, 0xFF});
  auto convertor = std::make_unique<TacSkinConvertor>();
  convertor->LendSource(package);
  EXPECT_THROW(PackageReader(convertor), Exception);
  ASSERT_TRUE(convertor);
  EXPECT_EQ(convertor->Items.size(), 1u);
  EXPECT_TRUE(convertor->Options);
  convertor->ClearPackage();
  EXPECT_TRUE(convertor->Items.empty());
  EXPECT_FALSE(convertor->Options);
  EXPECT_FALSE(convertor->HasSource());
}

// An empty member's stream is still consumed, so the next member starts in the right place.
TEST(SkinPackTest, EmptyMemberIsAcceptedAndItsStreamSkipped) {
  auto package = PackageHeader(2);
  AppendMember(package, "Empty.png", {});
  AppendMember(package, "Options.dat", Bytes("after"));
  auto convertor = Read(package);
  ASSERT_EQ(convertor->Items.size(), 1u);
  EXPECT_TRUE(convertor->Items[0].Data.empty());
  EXPECT_EQ(*convertor->Options, Bytes("after"));
}

// The stream inflates to six bytes, but S is 3. The data is cut to "abc", and the rest of the
// stream is skipped so Options.dat is still found.
TEST(SkinPackTest, StreamLongerThanTheSizeIsCutAndTheNextMemberStillFound) {
  auto package = PackageHeader(2);
  AppendRawMember(package, "A.bmp", 3, DeflateMember(Bytes("abcdef")));
  AppendMember(package, "Options.dat", Bytes("opts"));
  auto convertor = Read(package, 2);
  EXPECT_EQ(convertor->Items[0].Data, Bytes("abc"));
  EXPECT_EQ(*convertor->Options, Bytes("opts"));
}

// The name bytes are decoded as ANSI: 0xFC becomes U+00FC and 0x80 becomes U+20AC. The writer
// encodes them back to the same bytes.
TEST(SkinPackTest, NamesAreDecodedFromTheAnsiCodePage) {
  auto package = PackageHeader(1);
  AppendMember(package, "Gl\xFC" "h\x80.png", Bytes("x"));
  auto convertor = Read(package);
  EXPECT_EQ(convertor->Items[0].Name, u"Gl\u00FCh\u20AC.png");
  EXPECT_EQ(WritePackage({{u"Gl\u00FCh\u20AC.png", Bytes("x")}}), package);
}

// A missing file leaves the pointer null. With true the convertor keeps no source, and with false
// it keeps the whole package.
TEST(SkinPackTest, LoadPackageFile) {
  std::string path = std::string(WT_BINARY_DIR) + "/skinpack_test.asz";
  std::u16string upath = PathFromNative(path);
  std::remove(path.c_str());
  std::unique_ptr<TacSkinConvertor> convertor;
  LoadPackageFile(upath, convertor, true);
  EXPECT_FALSE(convertor) << "a missing file leaves the convertor as it was";

  auto package = WritePackage({{u"Options.dat", Bytes("o")}, {u"X.png", Bytes("x")}});
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(package.data()),
                                              static_cast<std::streamsize>(package.size()));
  LoadPackageFile(upath, convertor, true);
  ASSERT_TRUE(convertor);
  EXPECT_FALSE(convertor->HasSource());
  EXPECT_EQ(convertor->Items.size(), 1u);
  LoadPackageFile(upath, convertor, false);  // cleared before the second read
  EXPECT_EQ(convertor->Items.size(), 1u);
  EXPECT_EQ(convertor->Source().size(), package.size());
  std::remove(path.c_str());
}

// Seeded random mutations of a valid package: every outcome is a read or one of the loader's
// error texts, never a crash, a hang or a huge allocation (the sanitizers watch).
TEST(SkinPackFuzzTest, MutatedPackagesNeverCrash) {
  auto base = WritePackage({{u"Options.dat", Noise(600, 6)}, {u"M.bmp", Noise(900, 7)},
                            {u"G.png", Noise(200, 8)}});
  std::mt19937 rng(20240611);
  int errors = 0;
  for (int round = 0; round < 3000; ++round) {
    auto package = base;
    // Each round makes one to four edits: overwrite, truncate, insert or overwrite four bytes.
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      std::size_t at = rng() % package.size();
      switch (rng() % 4) {
        case 0: package[at] = static_cast<std::uint8_t>(rng()); break;
        case 1: package.resize(at); break;
        case 2: package.insert(package.begin() + static_cast<long>(at), static_cast<std::uint8_t>(rng())); break;
        default:  // a random 32-bit field: the sizes and counts are where hostile values hurt
          for (int k = 0; k < 4 && at + k < package.size(); ++k) package[at + k] = static_cast<std::uint8_t>(rng());
      }
      // An empty package would make the next rng() % package.size() divide by zero.
      if (package.empty()) break;
    }
    // A chunk size from 1 to 300 is drawn each round.
    std::string error = ReadError(package, 1 + rng() % 300);
    if (!error.empty()) {
      ++errors;
      EXPECT_TRUE(error == "Stream read error" || error == "data error" ||
                  error == "Loaded data is not a packed Tormel file" || error == "need dictionary" ||
                  error == "stream error" || error == "The members of a skin package may hold 512 MiB at most")
          << error;
    }
  }
  // More than 100 failures show that the mutations really reach the error paths.
  EXPECT_GT(errors, 100);
}

// IndexOf matches names case-sensitively, and an empty name matches nothing.
TEST(StoredSkinsTest, IndexOfIsCaseSensitive) {
  TsStoredSkins skins;
  skins.Add()->Name = u"Dadidu (internal)";
  skins.Add()->Name = u"DADIDU (internal)";
  EXPECT_EQ(skins.IndexOf(u"Dadidu (internal)"), 0);
  EXPECT_EQ(skins.IndexOf(u"DADIDU (internal)"), 1);
  EXPECT_EQ(skins.IndexOf(u"dadidu (internal)"), -1);
  EXPECT_EQ(skins.IndexOf(u""), -1);
}

// Assign copies the package data, the shadow and border values, the version, author and
// description, and the master bitmap.
TEST(StoredSkinsTest, AssignCopiesEverything) {
  TsStoredSkin a;
  a.Name = u"A";
  a.ReadData(Bytes("package"));
  a.Shadow1Color = 5;
  a.Shadow1Offset = 1;
  a.Shadow1Blur = 3;
  a.Shadow1Transparency = 20;
  a.BorderColor = 7;
  a.Version = 7.5;
  a.Author = u"me";
  a.Description = u"d";
  a.MasterBitmap.Reset(3, 2);
  TsStoredSkin b;
  b.Assign(&a);
  EXPECT_EQ(b.Name, u"A");
  EXPECT_EQ(b.WriteData(), Bytes("package"));
  EXPECT_EQ(b.Shadow1Color, 5);
  EXPECT_EQ(b.Shadow1Offset, 1);
  EXPECT_EQ(b.Shadow1Blur, 3);
  EXPECT_EQ(b.Shadow1Transparency, 20);
  EXPECT_EQ(b.BorderColor, 7);
  EXPECT_EQ(b.Version, 7.5);
  EXPECT_EQ(b.Author, u"me");
  EXPECT_EQ(b.Description, u"d");
  EXPECT_EQ(b.MasterBitmap.Width(), 3);
  // A fresh skin has Shadow1Blur -1, BorderColor 0xFF00FF and no package data.
  TsStoredSkin fresh;
  EXPECT_EQ(fresh.Shadow1Blur, -1);
  EXPECT_EQ(fresh.BorderColor, 0xFF00FF);
  EXPECT_TRUE(fresh.WriteData().empty());
}

}  // namespace
}  // namespace wt
