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
// records it as done and saves the record, tracks the tutorial's begin and end and then invokes its
// action; the step's tracked name waits in the record and is reported at the next trigger check (of
// this run or of the next one). The same list says when a feature unlocks. The list is the concrete
// controller's defaults, possibly replaced by title data (twice: the cached copy, then the backend's)
// when the replacement passes verifyJson; a step that a replacement leaves out still answers the name
// questions (isItemAvailable, isFTUETriggered) from its default entry, so that an omitted step never
// locks a feature. The actions stay bound by step name. Placed in the scene; main thread only.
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
    // The step of that name in the current list; null when none.
    const FTUEElement* getFTUE(const std::string& ftueName) const;
    std::string generateJson() const;
    // Whether the text is a list the engine accepts (FTUEManager::VerifyJson with triggerTypes).
    bool verifyJson(const std::string& json) const;
    // Replaces the list with the text's when verifyJson accepts it; otherwise logs
    // "verify json failed, json: " + the text and keeps the current list.
    void applyJson(const std::string& json);
    // Binds (or replaces) a step's action, at any time: before Init (the screens a step opens bind it
    // when the UI manager builds them, which is before the start-up's Init) the binding is kept and
    // laid over the defaults when Init builds the list. A binding replaces the default table's action of
    // that name and survives every replacement of the list. An empty action unbinds the step's action.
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
    // Every trigger type a step may name; a list naming another is refused.
    virtual std::vector<std::string> triggerTypes() const = 0;

private:
    // Reports every tracked name waiting in the record, then saves once.
    void checkTrackingTutorialStepComplete();
    // The step of that name in the current list, else in the default list; null when in neither.
    const FTUEElement* stepOrDefault(const std::string& ftueName) const;
    // Sets the begin and end flags and tracks them for the step being run; the save purpose of that
    // change ("Data.begined" or "Data.ended"), empty when it changed neither.
    std::string checkBeginAndEnd(const FTUEElement& element);
    int32_t levelFor(bool isILevelAdded) const { return playerILevelRaw() - (isILevelAdded ? 1 : 0); }

    std::unique_ptr<FTUEManager> _ftueManager;
    std::map<std::string, std::function<void()>> _boundActions;  // SetFTUEAction's, by step name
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
