// English texts shared with the maker's other programs.
#include <algorithm>
#include <array>

#include "app/texts/default_texts.h"
#include "app/texts/maker_addresses.h"

namespace app::texts {
namespace {

// Sorted by key.
constexpr DefaultText kSharedTexts[] = {
    {"ANIMATE_DONE_ASK", u"The animation is ready. Open it now?"},
    {"ANIMATE_FAIL", u"The photo could not be animated"},
    {"ANIMATE_GO", u"Animate"},
    {"ANIMATE_PRESET_AGGRIEVED", u"Aggrieved"},
    {"ANIMATE_PRESET_BLINK", u"Blink"},
    {"ANIMATE_PRESET_GLANCE", u"Glance"},
    {"ANIMATE_PRESET_GRIMACE", u"Grimace"},
    {"ANIMATE_PRESET_LAUGH", u"Laugh"},
    {"ANIMATE_PRESET_NOD", u"Nod"},
    {"ANIMATE_PRESET_SUBTLE", u"Subtle"},
    {"ANIMATE_PRESET_SURPRISE", u"Surprise"},
    {"ANIMATE_PRESET_TALKING", u"Talking"},
    {"ANIMATE_PRESET_TURN", u"Turn"},
    {"ANIMATE_TITLE", u"Animate photo"},
    {"APP_LANGUAGE", u"DEFAULT_LOCALE"},
    {"APP_NAME", u"Postrel"},
    {"APP_VER", u"1.7"},
    {"BECOME_MEMBER", u"Become an %s comunity member"},
    {"CHECK_NEW_VER", u"Check new version"},
    {"CLICKTODOWNLOAD",
     u"<br>Click the download and install now button to learn the features and functions"},
    {"CORVALENT_DEALS_URL", u"/actions/promo.html"},
    {"CORVALENT_NEWSLETTER_URL", u"/subscribe.html"},
    {"CORVALENT_TODAY_OFFER_URL", u"/actions/todayoffer.html"},
    {"DONT_UPDATE", u"Do not check for updates."},
    {"DOWNLODANDINSTALL", u"Download and install"},
    {"ERROR", u"Error"},
    {"FOLDER_NO_PATH",
     u"This folder has no location on your PC - it is a cloud or virtual folder. Pick a folder "
     u"stored on a local or network drive, or make it available offline first."},
    {"FOLDER_PICK_FAILED",
     u"Windows could not open the folder chooser. Please restart the program and try again - or "
     u"drag the folder straight into the file list."},
    {"FREE_NEWS", u"Free %s newsletter"},
    {"I_LIKE", u"I like %s!"},
    {"KELSUPPORT", u"%s Support"},
    {"MAJOR_UPDATE_INFO",
     u"Version %s is a major upgrade. As a user of this version you can get it now with a %d%% "
     u"discount."},
    {"MENU_HELP_FEEDBACK", u"&Send feedback"},
    {"MENU_HELP_SENDLOG", u"Send log to support"},
    {"MSG_COPYRIGHT", u"Copyright © Corvalent"},
    {"MSG_COPYRIGHT2", u"All rights reserved."},
    {"NOTHANKS", u"No, thanks"},
    {"NOUPDATES", u"No Updates Found"},
    {"PSPRE_business", u"Business"},
    {"PSPRE_bw", u"Black and white"},
    {"PSPRE_cyberpunk", u"Cyberpunk"},
    {"PSPRE_fantasy", u"Fantasy"},
    {"PSPRE_fashion", u"Fashion"},
    {"PSPRE_outdoor", u"Outdoor"},
    {"PSPRE_random", u"Random"},
    {"PSPRE_studio", u"Studio"},
    {"PSPRE_travel", u"Travel"},
    {"PSPRE_vintage", u"Vintage"},
    {"PSPRE_wedding", u"Wedding"},
    {"PS_BROWSE", u"Browse..."},
    {"PS_BUY", u"Buy credits"},
    {"PS_BUY_NA", u"Buying is not available"},
    {"PS_CHOOSE_FOLDER", u"Please choose an output folder"},
    {"PS_COST", u"Cost"},
    {"PS_COUNT_LABEL", u"Number of pictures"},
    {"PS_CREDITS", u"Credits"},
    {"PS_CREDITS_DASH", u"Credits: -"},
    {"PS_DONE", u"Done!"},
    {"PS_FAIL", u"The pictures could not be generated"},
    {"PS_GENERATE", u"Generate"},
    {"PS_GENERATING", u"Generating..."},
    {"PS_HEADER", u"Photo Studio"},
    {"PS_LOGIN", u"Sign in"},
    {"PS_LOGOUT", u"Sign out"},
    {"PS_NEEDCREDITS", u"Not enough credits"},
    {"PS_NOCREDITS", u"No credits left"},
    {"PS_NO_IMAGE", u"No picture selected"},
    {"PS_OUT_LABEL", u"Output folder"},
    {"PS_PREP_FAIL", u"Could not prepare the picture"},
    {"PS_PRESET_LABEL", u"Style"},
    {"PS_PROMPT_LABEL", u"Description"},
    {"PS_SET_COUNT", u"Please set the number of pictures"},
    {"PS_SIGNEDIN", u"Signed in"},
    {"PS_STARTING", u"Starting..."},
    {"PS_STOP", u"Stop"},
    {"PS_STOPPING", u"Stopping..."},
    {"RECOMMEND_FRIENDS", u"Recomment %s to your friends"},
    {"REMINDLETTER", u"Remind me letter"},
    {"RESTORE_ALL", u"Restore all"},
    {"SOFTWARE_DEALS", u"Software Deals"},
    {"STATIC_LANGUAGE", u"Language"},
    {"SUPPORT_URL", u"/support.html"},
    {"TERM_CLOSE", u"Close"},
    {"TODAYS_OFFER", u"Today's Special Offer"},
    {"UPDATE", u"Update"},
    {"UPDATE_COUPON", u"update"},
    {"UPDATE_INFO",
     u"A new version (%s) of the program is now available. Would you like to update?"},
    {"VENDOR_PRODUCTS", u"%s products"},
    {"WERECOMMENT", u"We recommend!"},
};

// An entry out of order or a key entered twice stops the build here. The order goes by character
// code, not by dictionary: capitals come before the underscore, and the underscore before small
// letters. So PSPRE_wedding stands before PS_BROWSE ('P' is 0x50, '_' is 0x5F), and PS_NOCREDITS
// before PS_NO_IMAGE ('C' is 0x43). A key that begins another key comes first, as UPDATE does
// before UPDATE_COUPON. Place a new entry by these rules rather than beside texts of a similar
// meaning, and move an entry when its key is renamed.
static_assert(SortedAndUnique(kSharedTexts), "keep the table sorted, each key once");

}  // namespace

// The span points into the constant table, which lasts as long as the program; GetDefaultText
// copies a text only once it is found. The English here is also the measure for translations, as
// FormatTranslatedText takes one only with the same directives in the same order.
// MAJOR_UPDATE_INFO gives "sd" (its %% does not count), so a translation with %d before %s gives
// "ds" and the English shows instead. Changing the directives of an entry therefore turns away
// translations written for the old ones. The APP_LANGUAGE text can also appear in the language
// list, for a file that lacks this key.
std::span<const DefaultText> SharedDefaultTexts() { return kSharedTexts; }

}  // namespace app::texts
