#include "common/file_io.h"

#include "tests/fixtures/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FileIo, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  fixtures::TestFolder folder;
  const fs::path &d = folder.dir();
  fs::path f = d / "map.pud";
  std::ofstream(f) << "old";
  std::vector<std::uint8_t> data{1, 2, 0, 255};
  ASSERT_TRUE(fileio::writeAllReplacing(f.string(), data));
  EXPECT_EQ(data, *fileio::readAll(f.string()));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(d), fs::directory_iterator()));
}

TEST(FileIo, AFailedWriteLeavesNothingBehind) {
  fixtures::TestFolder folder;
  const fs::path &d = folder.dir();
  std::vector<std::uint8_t> data{1};
  EXPECT_FALSE(fileio::writeAllReplacing((d / "no-such-dir" / "x.pud").string(), data));
  // The target is a folder: the rename fails and the temporary file goes away.
  fs::create_directories(d / "taken");
  fs::create_directories(d / "taken" / "inner");
  EXPECT_FALSE(fileio::writeAllReplacing((d / "taken").string(), data));
  EXPECT_TRUE(fs::is_directory(d / "taken"));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(d), fs::directory_iterator()));
  EXPECT_FALSE(fileio::readAll((d / "missing").string()).has_value());
}

TEST(FileIo, FollowsALinkAndReadsNoFolder) {
  fixtures::TestFolder folder;
  const fs::path &d = folder.dir();
  std::ofstream(d / "real.ini") << "old";
  fs::create_symlink(d / "real.ini", d / "link.ini");
  std::vector<std::uint8_t> data{'n', 'e', 'w'};
  ASSERT_TRUE(fileio::writeAllReplacing((d / "link.ini").string(), data));
  EXPECT_TRUE(fs::is_symlink(d / "link.ini"));
  EXPECT_EQ(data, *fileio::readAll((d / "real.ini").string()));
  EXPECT_FALSE(fileio::readAll(d.string()).has_value());
}

namespace {

struct stat statOf(const fs::path &p) {
  struct stat st {};
  EXPECT_EQ(0, ::lstat(p.c_str(), &st)) << p;
  return st;
}

std::vector<std::uint8_t> contentOf(const fs::path &p) {
  return fixtures::TestFolder::bytes(p.string());
}

const std::vector<std::uint8_t> NewBytes{'n', 'e', 'w', 0, 1};

// Runs the check as a user other than root: in a child process that drops to nobody when the
// test runs as root, in this process otherwise. The check returns 0 when it passed, or the line
// that failed. `owned` is given to nobody first.
int asOtherUser(const std::vector<fs::path> &owned, const std::function<int()> &check) {
  if (::geteuid() != 0)
    return check();
  const passwd *nobody = ::getpwnam("nobody");
  if (!nobody)
    return -1;
  for (const fs::path &p : owned)
    if (::lchown(p.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
      return -2;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
        ::setuid(nobody->pw_uid) != 0)
      ::_exit(250);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 251;
}

#define CHECK_OR_RETURN(cond)                                                                      \
  do {                                                                                             \
    if (!(cond))                                                                                   \
      return __LINE__ % 200 + 1;                                                                   \
  } while (0)

// The folder of a test that another user works in: reachable by everyone.
class SaveTest : public ::testing::Test, protected fixtures::TestFolder {
protected:
  SaveTest() { fs::permissions(dir(), fs::perms::all); }
  fs::path put(const std::string &name, const std::string &text, fs::perms mode) {
    fixtures::TestFolder::put(name, text);
    fs::permissions(path(name), mode);
    return path(name);
  }
  // Runs a check as another user; skips when no other user can be had.
  void expectAsOtherUser(const std::vector<fs::path> &owned, const std::function<int()> &check) {
    const int result = asOtherUser(owned, check);
    if (result < 0)
      GTEST_SKIP() << "running as root without a user nobody to drop to";
    EXPECT_EQ(0, result) << "the check failed near line (mod 200, +1) " << result;
  }
};

} // namespace

// Permissions: the file's and the folder's decide, as a careful editor's save does.
TEST_F(SaveTest, ARefusedFileIsLeftAndTheReasonGiven) {
  const fs::path readOnly =
      put("read-only.pud", "old",
          fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  expectAsOtherUser({dir(), readOnly}, [&] {
    try {
      fileio::save(readOnly, NewBytes);
      return 1;
    } catch (const fileio::ESaveError &e) {
      CHECK_OR_RETURN(std::string(e.what()) == "Permission denied");
    }
    CHECK_OR_RETURN(fixtures::TestFolder::content(readOnly.string()) == "old");
    return 0;
  });
}

// A file that cannot be read still exists: the overwrite question is due.
TEST_F(SaveTest, AnUnreadableFileExists) {
  const fs::path secret = put("secret.pud", "old", fs::perms::none);
  expectAsOtherUser({}, [&] {
    CHECK_OR_RETURN(!std::ifstream(secret).is_open());
    CHECK_OR_RETURN(fileio::exists(secret));
    CHECK_OR_RETURN(!fileio::exists(path("missing.pud")));
    return 0;
  });
}

// The folder cannot be written: the file itself is written in place.
TEST_F(SaveTest, AWritableFileInAFolderThatIsNotIsWrittenInPlace) {
  const fs::path file =
      put("map.pud", "old and longer",
          fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::permissions(dir(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const ino_t inode = statOf(file).st_ino;
  expectAsOtherUser({file}, [&] {
    try {
      fileio::save(file, NewBytes);
    } catch (const fileio::ESaveError &) {
      return 1;
    }
    return 0;
  });
  EXPECT_EQ(NewBytes, contentOf(file));
  EXPECT_EQ(inode, statOf(file).st_ino);
  EXPECT_EQ(1, std::distance(fs::directory_iterator(dir()), fs::directory_iterator()));
}

TEST_F(SaveTest, ModeOwnerAndGroupAreKept) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a file to another owner needs root";
  const passwd *nobody = ::getpwnam("nobody");
  if (!nobody)
    GTEST_SKIP() << "no user nobody";
  const fs::path file =
      put("map.pud", "old", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(0, ::chown(file.c_str(), nobody->pw_uid, nobody->pw_gid));
  fileio::save(file, NewBytes);
  const struct stat st = statOf(file);
  EXPECT_EQ(NewBytes, contentOf(file));
  EXPECT_EQ(0640u, st.st_mode & 07777);
  EXPECT_EQ(nobody->pw_uid, st.st_uid);
  EXPECT_EQ(nobody->pw_gid, st.st_gid);
}

TEST_F(SaveTest, ANewFileGetsTheModeTheUmaskAllows) {
  for (const auto &[mask, mode] : {std::pair{mode_t{027}, 0640u}, std::pair{mode_t{002}, 0664u}}) {
    const mode_t before = ::umask(mask);
    const fs::path file = path("new-" + std::to_string(mode) + ".pud");
    fileio::save(file, NewBytes);
    ::umask(before);
    EXPECT_EQ(mode, statOf(file).st_mode & 07777);
  }
}

// Links lead to the file the user means: a dangling link is followed, a hard link not split.
TEST_F(SaveTest, LinksAreFollowedAndKept) {
  fs::create_symlink("target.pud", dir() / "dangling.pud");
  fileio::save(path("dangling.pud"), NewBytes);
  EXPECT_TRUE(fs::is_symlink(dir() / "dangling.pud"));
  EXPECT_EQ(NewBytes, contentOf(dir() / "target.pud"));

  const fs::path first = put("first.pud", "old", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_hard_link(first, dir() / "second.pud");
  fileio::save(first, NewBytes);
  EXPECT_EQ(NewBytes, contentOf(dir() / "second.pud"));
  EXPECT_EQ(2u, statOf(first).st_nlink);
}

// A file given in pieces is written as their bytes one after the other and cut to their length,
// by rename and in place (a file with a second name) alike.
TEST_F(SaveTest, PiecesAreWrittenInOrderOnEveryPath) {
  const std::vector<std::uint8_t> head{'h', 'e', 'a', 'd'}, empty, tail{0, 't', 'a', 'i', 'l'};
  const std::span<const std::uint8_t> pieces[] = {head, empty, tail};
  const std::string whole("head\0tail", 9);
  for (const std::string &old : {std::string(), std::string("x"), std::string(40, 'x')}) {
    SCOPED_TRACE(old.size());
    const fs::path renamed =
        put("renamed.pud", old, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path inPlace =
        put("in-place.pud", old, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_hard_link(inPlace, dir() / "second-name.pud");
    fileio::save(renamed, pieces);
    fileio::save(inPlace, pieces);
    EXPECT_EQ(whole, content(renamed.string()));
    EXPECT_EQ(whole, content((dir() / "second-name.pud").string()));
    fs::remove(dir() / "second-name.pud");
  }
}

// A killed save's temporary file goes at the next save of the same target, also behind the
// name that save takes; one that a running save holds stays, and so do another target's.
TEST_F(SaveTest, StaleTemporaryFilesAreCleanedUp) {
  const fs::path held = put(".map.pud.saving-1", "busy", fs::perms::owner_read);
  const fs::path stale = put(".map.pud.saving-3", "half", fs::perms::owner_read);
  const fs::path other = put(".other.pud.saving-1", "other", fs::perms::owner_read);
  const int fd = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(0, ::flock(fd, LOCK_EX));
  fileio::save(path("map.pud"), NewBytes);
  ::close(fd);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(NewBytes, contentOf(dir() / "map.pud"));
  EXPECT_EQ(3, std::distance(fs::directory_iterator(dir()), fs::directory_iterator()));
}

namespace {

// What a save killed while writing leaves: its temporary file, part written, once locked.
fs::path leftByAKilledSave(const fs::path &temporary) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(fd, "half", 4) != 4)
      ::_exit(1);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  EXPECT_EQ(child, ::waitpid(child, &status, 0));
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  return temporary;
}

} // namespace

// The save finds them by name: in a folder that can be written and searched but not read, no
// listing is possible, and they still go.
TEST_F(SaveTest, AKilledSavesFileGoesWithoutAFolderListing) {
  const fs::path first = leftByAKilledSave(dir() / ".map.pud.saving-1");
  const fs::path last = leftByAKilledSave(dir() / ".map.pud.saving-8");
  const fs::path target = path("map.pud");
  using fs::perms;
  fs::permissions(dir(), perms::owner_write | perms::owner_exec | perms::group_write |
                             perms::group_exec | perms::others_write | perms::others_exec);
  expectAsOtherUser({first, last}, [&] {
    CHECK_OR_RETURN(::opendir(dir().c_str()) == nullptr);
    try {
      fileio::save(target, NewBytes);
    } catch (const fileio::ESaveError &) {
      return 1;
    }
    struct stat st {};
    CHECK_OR_RETURN(::lstat(first.c_str(), &st) != 0 && errno == ENOENT);
    CHECK_OR_RETURN(::lstat(last.c_str(), &st) != 0 && errno == ENOENT);
    CHECK_OR_RETURN(contentOf(target) == NewBytes);
    return 0;
  });
  fs::permissions(dir(), perms::all);
}

// What stands at a temporary name and is no save's file is passed over: a link is not followed,
// a file that has other names or belongs to another user is neither written nor removed.
TEST_F(SaveTest, WhatIsPlantedAtTheTemporaryNamesIsLeftAlone) {
  const fs::path victim =
      put("victim.txt", "victim", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(victim, dir() / ".map.pud.saving-1");
  fs::create_symlink("made-through-the-link", dir() / ".map.pud.saving-2");
  fs::create_hard_link(victim, dir() / ".map.pud.saving-3");
  const fs::path foreign = put(".map.pud.saving-4", "foreign", fs::perms::owner_read);
  const passwd *nobody = ::getpwnam("nobody");
  const bool withForeign = ::geteuid() == 0 && nobody;
  if (withForeign) {
    ASSERT_EQ(0, ::chown(foreign.c_str(), nobody->pw_uid, nobody->pw_gid));
  } else {
    fs::remove(foreign);
  }

  fileio::save(path("map.pud"), NewBytes);
  EXPECT_EQ(NewBytes, contentOf(dir() / "map.pud"));
  EXPECT_EQ("victim", fixtures::TestFolder::content(victim.string()));
  EXPECT_EQ(victim, fs::read_symlink(dir() / ".map.pud.saving-1"));
  EXPECT_EQ("made-through-the-link", fs::read_symlink(dir() / ".map.pud.saving-2"));
  EXPECT_FALSE(fs::exists(dir() / "made-through-the-link"));
  EXPECT_EQ(2u, statOf(victim).st_nlink);
  if (withForeign) {
    EXPECT_EQ("foreign", fixtures::TestFolder::content(foreign.string()));
  }
  EXPECT_EQ(withForeign ? 6 : 5,
            std::distance(fs::directory_iterator(dir()), fs::directory_iterator()));
}

// Leftovers of a write-only target (mode 0200), which their user may not read, still go: eight
// of them, every name, and the save that follows succeeds.
TEST_F(SaveTest, StaleLeftoversGoWhateverTheirMode) {
  const fs::path target = put("map.pud", "old", fs::perms::owner_write);
  std::vector<fs::path> owned{target};
  for (int n = 1; n <= 8; ++n) {
    owned.push_back(leftByAKilledSave(dir() / (".map.pud.saving-" + std::to_string(n))));
    fs::permissions(owned.back(), fs::perms::owner_write);
  }
  expectAsOtherUser(owned, [&] {
    try {
      fileio::save(target, NewBytes);
    } catch (const fileio::ESaveError &) {
      return 1;
    }
    return 0;
  });
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(NewBytes, contentOf(target));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(dir()), fs::directory_iterator()));
}

// Every temporary name taken by what the save may not remove (another user's files): the save
// fails, the error names them, and nothing changes.
TEST_F(SaveTest, TakenTemporaryNamesAreNamedInTheError) {
  const passwd *nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || !nobody)
    GTEST_SKIP() << "giving files to another user needs root and a user nobody";
  const fs::path target = put("map.pud", "old", fs::perms::owner_read | fs::perms::owner_write);
  for (int n = 1; n <= 8; ++n) {
    const fs::path taken = put(".map.pud.saving-" + std::to_string(n), "theirs",
                               fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(0, ::chown(taken.c_str(), nobody->pw_uid, nobody->pw_gid));
  }
  try {
    fileio::save(target, NewBytes);
    ADD_FAILURE() << "saved";
  } catch (const fileio::ESaveError &e) {
    const std::string reason = e.what();
    EXPECT_NE(std::string::npos, reason.find(".map.pud.saving-1")) << reason;
    EXPECT_NE(std::string::npos, reason.find(".map.pud.saving-8")) << reason;
  }
  EXPECT_EQ("old", content(target.string()));
  EXPECT_EQ("theirs", content(path(".map.pud.saving-8")));
  EXPECT_EQ(9, std::distance(fs::directory_iterator(dir()), fs::directory_iterator()));
}

namespace {

// A real save killed while it writes (by the file size limit): it leaves its temporary file.
void killSaveWhileWriting(const fs::path &target) {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit small{16, 16}, none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &small);
    ::setrlimit(RLIMIT_CORE, &none);
    try {
      fileio::save(target, std::vector<std::uint8_t>(4096, 'k'));
    } catch (const fileio::ESaveError &) {
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save ended by itself";
}

} // namespace

// Names up to the longest the file system takes save, and a killed save's file of such a name is
// found and removed by the next save.
TEST_F(SaveTest, LongNamesSaveAndTheirLeftoversGo) {
  for (const std::size_t length : {245u, 246u, 255u}) {
    SCOPED_TRACE(length);
    // Two-byte characters, and an 'x' where the length is odd.
    std::string name;
    while (name.size() + 2 <= length)
      name += "\xC3\xA9";
    name.resize(length, 'x');
    const fs::path target = dir() / name;
    killSaveWhileWriting(target);
    ASSERT_EQ(1, std::distance(fs::directory_iterator(dir()), fs::directory_iterator()));
    const std::string leftover = fs::directory_iterator(dir())->path().filename().string();
    EXPECT_TRUE(leftover.starts_with(".")) << leftover;

    fileio::save(target, NewBytes);
    EXPECT_EQ(NewBytes, fileio::readFile(target, 100));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir()), fs::directory_iterator()));
    fs::remove(target);
  }
}

// Another user's link in a sticky folder that everyone may write is not followed, as the kernel
// does not follow it: the save is refused and writes nothing, dangling link or not. The user's
// own link, and one of the folder's owner, lead to their files as anywhere.
TEST_F(SaveTest, ForeignLinksInASharedFolderAreRefused) {
  const passwd *nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || !nobody)
    GTEST_SKIP() << "giving links to another user needs root and a user nobody";
  using fs::perms;
  const fs::path shared = dir() / "shared", theirs = dir() / "theirs", closed = dir() / "closed",
                 open = dir() / "open";
  for (const fs::path &folder : {shared, theirs, open})
    fs::create_directory(folder);
  fs::create_directory(closed);
  fs::permissions(shared, perms::all | perms::sticky_bit);
  fs::permissions(theirs, perms::all | perms::sticky_bit);
  fs::permissions(open, perms::all);
  fs::permissions(closed, perms::owner_all);
  ASSERT_EQ(0, ::chown(theirs.c_str(), nobody->pw_uid, nobody->pw_gid));
  const fs::path secret = closed / "secret.pud";
  std::ofstream(secret) << "secret";
  fs::permissions(secret, perms::owner_read | perms::owner_write);

  const auto link = [&](const fs::path &to, const fs::path &at, bool foreign) {
    fs::create_symlink(to, at);
    if (foreign) {
      EXPECT_EQ(0, ::lchown(at.c_str(), nobody->pw_uid, nobody->pw_gid));
    }
    return at;
  };
  const struct Case {
    const char *what;
    fs::path saved, written;
    bool refused;
  } cases[] = {
      {"another user's dangling link", link(closed / "new.pud", shared / "new.pud", true),
       closed / "new.pud", true},
      {"another user's link to a file", link(secret, shared / "victim.pud", true), secret, true},
      {"a chain through another user's link",
       link(shared / "foreign.pud", shared / "mine-first.pud", false), closed / "chain.pud", true},
      {"the user's own link", link(closed / "mine.pud", shared / "mine.pud", false),
       closed / "mine.pud", false},
      {"a link of the folder's owner", link(closed / "owner.pud", theirs / "owner.pud", true),
       closed / "owner.pud", false},
      {"another user's link in a folder without the sticky bit",
       link(closed / "plain.pud", open / "plain.pud", true), closed / "plain.pud", false}};
  link(closed / "chain.pud", shared / "foreign.pud", true);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const bool existed = fs::exists(c.written);
    const std::string before = existed ? content(c.written.string()) : std::string();
    if (c.refused) {
      try {
        fileio::save(c.saved, NewBytes);
        ADD_FAILURE() << "saved";
      } catch (const fileio::ESaveError &e) {
        EXPECT_STREQ(fileio::Reasons::ForeignLink, e.what());
      }
      EXPECT_EQ(existed, fs::exists(c.written));
      if (existed) {
        EXPECT_EQ(before, content(c.written.string()));
      }
    } else {
      fileio::save(c.saved, NewBytes);
      EXPECT_EQ(NewBytes, contentOf(c.written));
    }
    EXPECT_TRUE(fs::is_symlink(c.saved));
  }
  EXPECT_EQ(4, std::distance(fs::directory_iterator(closed), fs::directory_iterator()));
}

// Programs saving one target at once: every save succeeds, the target ends as one of them
// wrote it, and no temporary file is left.
TEST_F(SaveTest, SavesOfOneTargetAtOnceEachTakeTheirOwnFile) {
  constexpr int Programs = 4, Saves = 20;
  const fs::path target = path("map.pud");
  const auto bytesOf = [](int program) {
    return std::vector<std::uint8_t>(64 * 1024, static_cast<std::uint8_t>('a' + program));
  };
  std::vector<pid_t> children;
  for (int program = 0; program < Programs; ++program) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int failed = 0;
      for (int i = 0; i < Saves; ++i)
        failed += fileio::writeAllReplacing(target, bytesOf(program)) ? 0 : 1;
      ::_exit(failed);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "failed saves: " << WEXITSTATUS(status);
  }
  const std::vector<std::uint8_t> saved = contentOf(target);
  EXPECT_TRUE(saved == bytesOf(0) || saved == bytesOf(1) || saved == bytesOf(2) ||
              saved == bytesOf(3));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(dir()), fs::directory_iterator()));
}

// Reads take only regular files, whole, within the limit of their kind.
TEST(FileRead, OnlyRegularFilesWithinTheLimit) {
  fixtures::TestFolder folder;
  const std::string file = folder.put("map.pud", std::string(1000, 'x'));
  EXPECT_EQ(1000u, fileio::readFile(file, 1000).size());
  const std::string fifo = folder.path("fifo");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  struct Case {
    std::string path;
    std::uint64_t limit;
    fileio::EReadError::Kind kind;
  } cases[] = {{file, 999, fileio::EReadError::Kind::TooLarge},
               {fifo, 1000, fileio::EReadError::Kind::NotRegularFile},
               {"/dev/zero", 1000, fileio::EReadError::Kind::NotRegularFile},
               {folder.path("missing"), 1000, fileio::EReadError::Kind::CannotOpen}};
  for (const Case &c : cases) {
    try {
      fileio::readFile(c.path, c.limit);
      ADD_FAILURE() << c.path;
    } catch (const fileio::EReadError &e) {
      EXPECT_EQ(c.kind, e.kind) << c.path;
    }
  }
}
