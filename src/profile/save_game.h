#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/resources/resource.h"
#include "logging/last_words.h"
#include "platform/linux/display_mode.h"
#include "profile/save_game_record.h"

// What the save reaches outside its record.
struct SaveGameServices {
    // The write folder, ending in "/". The save is read from and written to it alone.
    std::string folder;
    // Looks a file up in the data folder, empty when there is none: gives "init.dat".
    std::function<std::shared_ptr<vantrel::engine::Resource>(const std::string&)> findResource;
    // The game window's size in pixels, which picks a default save's resolution.
    std::function<vantrel::platform::Size()> windowSize;
    // The local time as "YYYY-MM-DD hh:mm:ss", which dates new profiles.
    std::function<std::string()> now;
};

// The game's persistent state: a record that is byte for byte the file "savegame.mdat" of the
// write folder, with the operations that read, rebuild and write it. Other code reads and
// changes the record's fields directly and then calls write. There is no lock: see
// SaveGameRecord for the one field group written off the engine thread.
class SaveGame : public SaveGameRecord {
  public:
    static constexpr const char* kFileName = "savegame.mdat";

    // The process's save over the user folder and the running engine's data folder, made on
    // first use. The start-up state reads it before anything else touches it.
    static SaveGame& instance();

    explicit SaveGame(SaveGameServices services);
    SaveGame(const SaveGame&) = delete;
    SaveGame& operator=(const SaveGame&) = delete;

    // Fills the record from the save file and leaves no profile current. Without a file, builds
    // and writes the default save. A file whose size, counts or indexes are wrong is refused: it
    // is kept beside the save under a name of its own, the reason is logged and the default save
    // replaces it. A file that cannot be read at all is left as it is: throws ResourceError,
    // which names the file and the reason.
    void read();

    // Replaces the file by the record, so that a crash at any moment leaves the old save or the
    // new one; a symbolic link in its place stays and leads to the new save. A failure is logged
    // and the game goes on with the record in memory, which every later write writes whole. True
    // when the file now holds the record.
    bool write();

    // As the game ends: writes the record again if the last write failed, and says so in one
    // line, naming the file and the reason, when it still fails; that line is said once. The
    // game's orderly end calls it; an end at once (a fatal stop, the display lost) says it as the
    // save's last words, on whichever thread ends the program.
    void writeUnsaved();

    // Replaces the record by the default save (resolution from the window size, language from
    // "init.dat", volumes 0.7 and 0.9) and writes it.
    void reset();

    // Appends a profile for the character, dated today, makes it current and writes the save.
    // False, with nothing changed or written, when every slot is used.
    bool createProfile(std::uint32_t characterId);

    // Removes the profile with that id, moving the later ones down a slot, and writes the save.
    // An id that no profile has changes nothing. The current profile index is left as it is.
    void deleteProfile(std::uint32_t profileId);

    // The slot of the used profile with that id, -1 when none has it.
    int findProfile(std::uint32_t profileId) const;

    // The profile in play: the used slot that currentProfile names, else null (none chosen, or
    // its slot freed by a deletion).
    SaveGameProfile* currentProfileRecord();
    const SaveGameProfile* currentProfileRecord() const;

    const std::string& path() const { return path_; }

  private:
    SaveGameRecord& record() { return *this; }
    const SaveGameRecord& record() const { return *this; }
    std::span<const SaveGameProfile> usedProfiles() const;

    std::optional<std::string> store();
    void refuse(const std::string& why);
    std::optional<std::string> keepRefusedFile() const;
    std::uint32_t installationLanguage() const;

    SaveGameServices services_;
    std::string path_;
    // The last write failed: the file lacks what the record holds.
    bool unsaved_ = false;
    // Last: gone before what it reaches.
    vantrel::logging::LastWords lastWords_{[this] { writeUnsaved(); }};
};
