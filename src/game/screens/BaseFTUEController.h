#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingletonMono.h"
#include "game/screens/FTUEData.h"
#include "game/screens/FTUEManager.h"

// The tutorial engine: a list of named steps, each bound to a level and to trigger types. At a trigger
// point the game asks it to run the first step of that type that is due and not done; running a step
// records it as done, tracks the tutorial's begin and end and invokes its action, and the step's
// tracked name is reported at the next trigger check. The same list says when a feature unlocks. The
// list is the concrete controller's defaults, possibly replaced by title data (twice: the cached copy,
// then the backend's); the actions stay bound by step name. Placed in the scene; main thread only.
class BaseFTUEController : public SingletonMono<BaseFTUEController> {
    ENGINE_TYPE_NAME(BaseFTUEController)

public:
    // Builds the list from the defaults and asks the title data for a replacement. Once, at start-up.
    void Init();

    // Runs at most one due step of the type at the player's level (minus 1 with isILevelAdded; also at
    // earlier levels with alsoCheckPreviousLevels); true when one ran. Remembers the check.
    bool checkAndRunFTUEs(const std::string& type, bool isILevelAdded, bool alsoCheckPreviousLevels);
    // Whether such a step is due, without running it or remembering the check.
    bool canRunFTUE(const std::string& type, bool isILevelAdded, bool alsoCheckPreviousLevels);
    // The two above with the level-won type.
    bool CheckAndRunsFTUEsWhenCompleteLevel(bool isILevelAdded, bool alsoCheckPreviousLevels);
    bool CanRunFTUEWhenCompleteLevel(bool isILevelAdded, bool alsoCheckPreviousLevels);
    // Repeat the last run check when the player's level has not changed since; false otherwise. The
    // forms with a flag first replace the remembered level offset.
    bool CanRunFTUELastType();
    bool CanRunFTUELastType(bool isILevelAdded);
    bool CheckAndRunFTUEsWithLastType();
    bool CheckAndRunFTUEsWithLastType(bool isILevelAdded);

    // Whether the step's feature is unlocked: the player's level has reached the step's level (one more
    // for a level-won step). False for a step that is not in the list.
    bool isItemAvailable(const std::string& ftueName) const;
    // Whether the step is in the list and has run.
    bool isFTUETriggered(const std::string& ftueName);
    // Forgets that the step ran, so that it runs again at its next trigger.
    void forceDetriggerFTUE(const std::string& ftueName);
    const FTUEElement* getFTUE(const std::string& ftueName) const;
    std::string generateJson() const;
    bool verifyJson(const std::string& json) const;
    void applyJson(const std::string& json);
    // Binds (or replaces) a step's action; the screens a step opens bind it when they are built, which
    // is before Init: a binding holds across Init.
    void SetFTUEAction(const std::string& ftueName, std::function<void()> action);
    // "[FTUE] " + message.
    static void log(const std::string& message);

protected:
    virtual std::vector<FTUEDefaultInit> initDefaultFTUEData() = 0;
    virtual int32_t playerILevelRaw() const = 0;
    virtual FTUEData& Data() = 0;
    virtual void trackTutorialBegin() = 0;
    virtual void trackTutorialEnd() = 0;
    virtual void onTutorialEnd() {}
    virtual void trackTutorialStepComplete(const std::string& tutorialStepName) = 0;
    virtual void savePlayerData(const std::string& savingPurpose) = 0;
    virtual std::string ftueBegin() const = 0;
    virtual std::string ftueEnd() const = 0;
    virtual std::string COMPLETE_TYPE() const = 0;
    virtual bool usePlayFab() const = 0;
    virtual std::string playFabKey() const = 0;

private:
    void checkTrackingTutorialStepComplete();
    void checkBeginAndEnd(const FTUEElement& element);
    int32_t levelFor(bool isILevelAdded) const { return playerILevelRaw() - (isILevelAdded ? 1 : 0); }

    std::unique_ptr<FTUEManager> _ftueManager;
    std::map<std::string, std::function<void()>> _boundActions;  // by SetFTUEAction, over the defaults
    std::vector<FTUEElement> _ftueJustActivated;
    std::string _lastFTUEType;
    int32_t _lastILevel = 0;
    bool _lastIsILevelAdded = false;
    bool _lastAlsoCheckPreviousLevels = false;
};

// The engine as the concrete controller's class T.
template <class T>
class BaseFTUEControllerOf : public BaseFTUEController {
public:
    // The scene's controller as a T; null when there is none or it is of another type.
    static T* Instance() { return Exists() ? dynamic_cast<T*>(BaseFTUEController::Instance()) : nullptr; }
};
