#pragma once
// A session over a store with music items whose MP3 files the test writes, the music
// subsystem on it, and dialogs that answer as the test tells them.
#include <deque>

#include "editing/session_fixture.h"
#include "files/music/mp3_tags.h"
#include "music/mp3_maker.h"
#include "music/music_items.h"

namespace quib::test {

class ScriptedDialogs : public MusicDialogs {
public:
    TagSyncChoice tagSync(const TagSyncView& view, bool deleteFrames) override {
        views.push_back(view);
        presets.push_back(deleteFrames);
        if (choices.empty()) {
            ADD_FAILURE() << "unexpected tag sync dialog for " << view.fileName;
            return {};
        }
        const TagSyncChoice choice = choices.front();
        choices.pop_front();
        return choice;
    }
    std::optional<EditorFields> tagEditor(const std::string& text,
                                          const EditorFields& fields) override {
        editorTexts.push_back(text);
        if (!editorAnswer) return std::nullopt;
        EditorFields edited = fields;
        editorAnswer(edited);
        return edited;
    }
    std::deque<TagSyncChoice> choices;
    std::vector<TagSyncView> views;
    std::vector<bool> presets;
    std::vector<std::string> editorTexts;
    std::function<void(EditorFields&)> editorAnswer;
};

class MusicTest : public SessionTest {
protected:
    // Opens the store and makes the music subsystem with `data` as its data folder.
    void openMusic(const std::vector<std::string>& lines) {
        open(lines);
        m_music = std::make_unique<MusicItems>(session(), data.path());
        m_music->setDialogs(&dialogs);
    }
    MusicItems& music() { return *m_music; }
    std::string mp3(const std::string& name) const { return files.file(name); }
    Mp3Tags tagsOf(const std::string& path) {
        Mp3Tags tags;
        std::string error;
        EXPECT_TRUE(mp3_readTags(path, tags, error)) << error;
        return tags;
    }

    TempDir files;
    ScriptedDialogs dialogs;

private:
    std::unique_ptr<MusicItems> m_music;
};

}  // namespace quib::test
