#pragma once
// The app's static settings: layout gaps worked out once from the stage size and the scaling
// factor, colours, fonts, control styles, the service addresses and identifiers, the shared
// objects made at start-up, and a few helpers.
//
// Plain values keep field syntax (Globals::LEFT_GAP) over one fixed record that ProcessState
// resets. The objects (menu button, UI texts, error popup, network test, ...) live in a slot of
// ProcessState made on first use and are reached through accessors (Globals::menuBtn()).
//
// Service settings: each value is the environment variable first, then the element of the
// `lexiquillSettings` section of settings.xml, then the built-in default. The service password
// is never logged, shown or written anywhere.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lexiquill/gui/components/configurations/MenuGeneralConf.hpp"
#include "lexiquill/gui/components/configurations/MenuOptionConf.hpp"
#include "lexiquill/gui/components/panels/StatusParams.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"
#include "platform/core/XmlElement.hpp"
#include "platform/geom/Point.hpp"

namespace pimora {
class FacebookConnectionNative;
}

namespace lexiquill {

class Phrases;
class MenuBtn;
class SettingsBtn;
class ErrorPopupView;
class NetworkTest;
class SourcePane;

// The plain fields of Globals with their values before init.
struct GlobalsFields {
    // Layout gaps, pixels.
    double LEFT_GAP = 0;
    double RIGHT_GAP = 0;
    double TOP_GAP = 0;
    double BOTTOM_GAP = 0;
    double MENU_INSIDE_LEFT_GAP = 0;
    double MENU_INSIDE_RIGHT_GAP = 0;
    double EDIT_AREA_INNER_X_GAP = 0;
    int32_t BOTTOM_GAP_OF_CORRECTION_PANEL = 0;
    double MENU_BTN_GAP = 0;
    double INPUT_TEXT_GAP_FROM_SEARCH = 0;
    double BANNER_HEIGHT = 0;
    // The menu button's position, fixed by the main menu's layout.
    platform::Point menuBtnPos;

    uint32_t regularColor = 0;
    uint32_t enrichmentLineColor = 0;
    uint32_t subjectColor = 0;
    uint32_t explanationColor = 0;
    platform::String defTitleFont;
    platform::String defInputTextFont;
    MenuGeneralConf menuGeneralConf;
    MenuOptionConf menuOptionConf;

    // The parsed tutorials.txt.
    platform::Value tutorial;
    platform::String OS;
    bool SHOW_ADS = false;
    // Copied into every text-service request; never set, so requests carry null.
    double serial = NAN;

    // Settings.
    platform::String checkinEndPointUrl;
    platform::String translatorURL;
    platform::String translatorUID;
    platform::String probeURL;
    platform::String apiUser;
    platform::String apiPassword;
    platform::String searchURL;
    platform::String searchPartnerID;
    platform::String supportURL;
    platform::String FACEBOOK_APP_ID;
};

class Globals {
public:
    static const platform::ClassInfo& staticClassInfo();
    Globals() = delete;

    // The settings: element name, environment variable and default of each.
    struct Setting {
        const char16_t* element;
        const char* environment;
        const char16_t* fallback;
        platform::String GlobalsFields::*field;
    };
    static const std::vector<Setting>& settings();

private:
    static inline platform::ProcessFields<GlobalsFields> s_fields;

public:
    static inline double& LEFT_GAP = s_fields->LEFT_GAP;
    static inline double& RIGHT_GAP = s_fields->RIGHT_GAP;
    static inline double& TOP_GAP = s_fields->TOP_GAP;
    static inline double& BOTTOM_GAP = s_fields->BOTTOM_GAP;
    static inline double& MENU_INSIDE_LEFT_GAP = s_fields->MENU_INSIDE_LEFT_GAP;
    static inline double& MENU_INSIDE_RIGHT_GAP = s_fields->MENU_INSIDE_RIGHT_GAP;
    static inline double& EDIT_AREA_INNER_X_GAP = s_fields->EDIT_AREA_INNER_X_GAP;
    static inline int32_t& BOTTOM_GAP_OF_CORRECTION_PANEL = s_fields->BOTTOM_GAP_OF_CORRECTION_PANEL;
    static inline double& MENU_BTN_GAP = s_fields->MENU_BTN_GAP;
    static inline double& INPUT_TEXT_GAP_FROM_SEARCH = s_fields->INPUT_TEXT_GAP_FROM_SEARCH;
    static inline double& BANNER_HEIGHT = s_fields->BANNER_HEIGHT;
    static inline platform::Point& menuBtnPos = s_fields->menuBtnPos;

    static inline uint32_t& regularColor = s_fields->regularColor;
    static inline uint32_t& enrichmentLineColor = s_fields->enrichmentLineColor;
    static inline uint32_t& subjectColor = s_fields->subjectColor;
    static inline uint32_t& explanationColor = s_fields->explanationColor;
    static inline platform::String& defTitleFont = s_fields->defTitleFont;
    static inline platform::String& defInputTextFont = s_fields->defInputTextFont;
    static inline MenuGeneralConf& menuGeneralConf = s_fields->menuGeneralConf;
    static inline MenuOptionConf& menuOptionConf = s_fields->menuOptionConf;

    static inline platform::Value& tutorial = s_fields->tutorial;
    static inline platform::String& OS = s_fields->OS;
    static inline bool& SHOW_ADS = s_fields->SHOW_ADS;
    static inline double& serial = s_fields->serial;

    static inline platform::String& checkinEndPointUrl = s_fields->checkinEndPointUrl;
    static inline platform::String& translatorURL = s_fields->translatorURL;
    static inline platform::String& translatorUID = s_fields->translatorUID;
    static inline platform::String& probeURL = s_fields->probeURL;
    static inline platform::String& apiUser = s_fields->apiUser;
    static inline platform::String& apiPassword = s_fields->apiPassword;
    static inline platform::String& searchURL = s_fields->searchURL;
    static inline platform::String& searchPartnerID = s_fields->searchPartnerID;
    static inline platform::String& supportURL = s_fields->supportURL;
    static inline platform::String& FACEBOOK_APP_ID = s_fields->FACEBOOK_APP_ID;

    // --- the objects made at start-up
    static std::shared_ptr<MenuBtn>& menuBtn();
    static std::shared_ptr<SettingsBtn>& settingsBtn();
    static std::shared_ptr<Phrases>& phrases();
    static std::shared_ptr<ErrorPopupView>& errorPopup();
    static std::shared_ptr<NetworkTest>& nt();
    // The translator's source pane while the Translator card exists, else null.
    static std::shared_ptr<SourcePane>& fromTranslate();
    static std::shared_ptr<pimora::FacebookConnectionNative>& fbConnection();

    // Sets every field but menuBtnPos, tutorial, errorPopup, nt and fromTranslate, and makes none
    // of the objects above but the texts and the Facebook connection (after the GUI
    // module has recorded the stage and the scaling factor, and after the sprite atlas exists),
    // reads the settings, and starts the Facebook connection.
    static void init();
    // The service settings from the environment, then the section, then the defaults. init
    // reads the `lexiquillSettings` section the SDK filed; tests may call it with their own.
    static void loadSettings(const platform::XmlElement& section);

    // A fresh record of the title and colours of a correction type.
    static StatusParams getStatusParams(const std::optional<platform::String>& type);
    // The short form of a count: 9999, 12.3K, 998M, ">999M".
    static platform::String convertBigInt(int32_t value);
    // The 71 language names in display order.
    static std::vector<platform::String> getLanguages();
    // The endpoint of a text-service action: one endpoint for every action.
    static platform::String getURL(const platform::String& action);
    // Shows the main menu; screens install it as their back function.
    static void returnToMenu();
    // A placeholder paragraph of prose in the field `text`.
    static platform::Value getExplanationData();

private:
    struct Objects;
    static Objects& objects();
};

}  // namespace lexiquill
