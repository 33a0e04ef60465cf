#pragma once

#include <optional>
#include <string>
#include <vector>

#include "liveops/offers/BaseIAPSystemController.h"

class IAPSystem;

// The purchase controller over Current<IAPSystem>. The controller that binds the hub keeps it for as
// long as it lives; only it empties the hub's slots when it is destroyed, so that a second controller
// of the run leaves the first one's reports in place, and no handler of a controller that is gone is
// ever called. A controller made after the binder has gone (a new scene) binds the hub again and takes
// over the run's purchase system.
class NuvikIAPSystemController : public BaseIAPSystemController {
public:
    // When no purchase system exists yet: puts each handler into its hub slot, makes the system, runs
    // its Setup (catalogue read, store started) and only then makes it current. When one exists and its
    // binder still lives: nothing. When one exists whose binder is gone: binds the hub, and raises
    // OnFetchAll at once when the store is ready.
    explicit NuvikIAPSystemController(Handlers handlers);
    ~NuvikIAPSystemController() override;

    const IAPPackage* GetIapPackageById(const std::string& packageId) const override;
    const std::vector<IAPPackage>& getAllPackages() override;
    const std::vector<IAPPackage>& getConsumablePackages() override;
    const std::vector<IAPPackage>& getNonConsumablePackages() override;
    bool BuyProduct(const std::string& packageId) override;
    bool RestorePurchases() override;

    bool BoundTheHub() const { return _boundHub; }

private:
    static IAPSystem* system();

    bool _boundHub = false;
    std::optional<std::vector<IAPPackage>> _allPackages;
    std::optional<std::vector<IAPPackage>> _consumablePackages;
    std::optional<std::vector<IAPPackage>> _nonConsumablePackages;
};
