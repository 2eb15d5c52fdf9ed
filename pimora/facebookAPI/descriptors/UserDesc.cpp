/*
 * Keeps a user's avatar in two ready cuts and derives a display name and an age from the text
 * fields. Setting an address goes through pictureStep, which puts placeholders in place and starts
 * a fetch; the fetched bytes go to a loader, whose completion reaches onLoaded, where the cuts are
 * replaced and the waiting callbacks run. The address, the loader and the photo flag are shared by
 * these steps, and stopDownload ends whatever is under way before a new download or destruction.
 */
#include "pimora/facebookAPI/descriptors/UserDesc.hpp"

#include <cmath>

#include "pimora/facebookAPI/settings/FacebookSettings.hpp"
#include "pimora/facebookAPI/utils/Assets.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Loader.hpp"
#include "platform/display/LoaderInfo.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/net/HttpFetch.hpp"
#include "platform/system/DateTime.hpp"

namespace pimora {

using platform::String;

PLATFORM_DEFINE_CLASS_INFO(UserDesc, u"facebookAPI.descriptors::UserDesc", nullptr)

namespace {

bool validAddress(const UserDesc::Text& url) {
    return url && !url->empty() && *url != u"null" && *url != u"0";
}

bool missingName(const UserDesc::Text& name) {
    return !name || name->empty() || *name == u"null" || *name == u"NULL";
}

// The asset's bitmap is cloned on every call, so the two cuts start from separate pixels and the
// shared asset is not handed out.
platform::BitmapPtr freshPlaceholder() {
    return platform::make<platform::Bitmap>(BitmapTools::CloneBitmapData(*Assets::addFriend()));
}

}  // namespace

// No address is set yet, so this makes the placeholder cuts and starts no download.
UserDesc::UserDesc() { pictureStep(); }

UserDesc::~UserDesc() { stopDownload(); }

// Works with no download running too, as both pointers may be null. The loader's listener holds a
// plain this, so the destructor has to come through here.
void UserDesc::stopDownload() {
    if (m_fetch) m_fetch->cancel();
    m_fetch.reset();
    if (m_loader) m_loader->close();
    m_loader.reset();
}

std::shared_ptr<UserDesc> UserDesc::createUser(const Text& userName, const Text& firstName, const Text& lastName,
                                               const Text& userID, const Text& photoURL, uint32_t coins) {
    auto user = std::make_shared<UserDesc>();
    user->FirstName = firstName;
    user->LastName = lastName;
    user->UserName = userName;
    user->UserID = userID;
    user->Coins = coins;
    // Goes through the setter, not the field, because the setter starts the download.
    user->PhotoURL(photoURL);
    return user;
}

void UserDesc::PhotoURL(const Text& url) {
    if (!url || url->empty() || *url == u"null" || url == m_photoURL) return;
    m_photoURL = url;
    // Must be cleared before pictureStep, which returns early while a photo is held and the
    // address is valid.
    m_hasPhoto = false;
    pictureStep();
}

void UserDesc::pictureStep() {
    if (m_hasPhoto && validAddress(m_photoURL)) return;
    auto filletCopy = freshPlaceholder();
    m_filleted = BitmapTools::FilletteCutImage(*filletCopy, static_cast<uint32_t>(0.1 * filletCopy->height()));
    m_rounded = BitmapTools::RoundCutImage(*freshPlaceholder());
    stopDownload();
    if (validAddress(m_photoURL)) {
        // The bytes are fetched quietly (a picture's address holds the user's id, which no log
        // line may show) and decoded by a loader; a failure only leaves the placeholders.
        const String url = *m_photoURL;
        m_loader = platform::make<platform::Loader>();
        m_loader->contentLoaderInfo().addEventListener(platform::EventType::COMPLETE,
                                                       [this, url](platform::Event&) { onLoaded(url); });
        m_loader->contentLoaderInfo().addEventListener(platform::IOErrorEvent::IO_ERROR, [](platform::Event&) {});
        platform::TransportRequest request;
        request.url = platform::toUtf8(url);
        request.timeoutMs = FacebookSettings::TIMEOUT_MS;
        // The fetch holds the loader weakly: once stopDownload has released it, a late reply finds
        // nothing to lock and is dropped.
        std::weak_ptr<platform::Loader> loader = m_loader;
        m_fetch = platform::HttpFetch::start(std::move(request), [loader](const platform::HttpFetch::Reply& reply) {
            auto l = loader.lock();
            if (!l || !reply.ok || reply.status < 200 || reply.status >= 300) return;
            l->loadBytes(std::vector<uint8_t>(reply.body.begin(), reply.body.end()));
        });
    }
    m_hasPhoto = false;
}

void UserDesc::onLoaded(const String& url) {
    if (!m_loader || m_photoURL != url) return;
    platform::BitmapPtr picture = m_loader->bitmap();
    if (!picture) return;
    const int h = static_cast<int>(picture->height());
    const int w = static_cast<int>(picture->width());
    // The largest centred square is cut out: a 200 by 100 picture gives side 100 at x 50, y 0, and
    // a fillet value of 20.
    const int side = std::min(w, h);
    platform::BitmapPtr square = BitmapTools::CreateSubBitmap(
        *picture, platform::Rectangle((w - side) * 0.5, (h - side) * 0.5, side, side));
    m_filleted = BitmapTools::FilletteCutImage(*square, static_cast<uint32_t>(0.2 * square->height()));
    m_rounded = BitmapTools::RoundCutImage(*square);
    m_hasPhoto = true;
    if (m_updates) {
        // The list is detached before the callbacks run, so one that calls submitUpdateFunction or
        // destroy cannot disturb the loop. Afterwards no list exists and new callbacks are
        // ignored.
        auto updates = std::move(*m_updates);
        m_updates.reset();
        for (auto& update : updates)
            if (update) update();
    }
}

// For "5/14/1990" the third part gives 1990, so in 2024 the result is 34. A non-digit in the year,
// or a year not in the past, gives 0, and 0 is not cached.
uint32_t UserDesc::Age() {
    if (m_age != 0) return m_age;
    if (!Birthday) return 0;
    std::vector<String> parts = platform::split(*Birthday, u"/");
    if (parts.size() < 3 || parts[2].empty()) return 0;
    double year = 0;
    for (char16_t c : parts[2]) {
        if (c < u'0' || c > u'9') return 0;
        year = year * 10 + (c - u'0');
    }
    double now = platform::DateTime::now().year;
    if (!(now > year)) return 0;
    m_age = static_cast<uint32_t>(now - year);
    return m_age;
}

// "Ann" and "Lee" give "Ann Lee"; a last name of "null" gives "Ann"; without a first name the user
// name is returned, or an empty string.
String UserDesc::getMostSutableUserName() const {
    if (missingName(FirstName)) return UserName.value_or(String());
    if (missingName(LastName)) return *FirstName;
    return *FirstName + u" " + *LastName;
}

String UserDesc::getMostSutableUserNameMinimal() const {
    if (missingName(FirstName)) return UserName.value_or(String());
    return *FirstName;
}

void UserDesc::destroy() {
    m_filleted.reset();
    m_rounded.reset();
    if (m_updates) m_updates->clear();
    m_updates.reset();
    stopDownload();
}

// Without a list, after the first photo or destroy, the callback is dropped without being called.
void UserDesc::submitUpdateFunction(std::function<void()> callback) {
    if (m_updates) m_updates->push_back(std::move(callback));
}

platform::BitmapPtr UserDesc::scaled(const platform::BitmapPtr& image, double height) const {
    // NaN needs its own test, since NaN < 2 is false. The width follows the height: 50 asked of a
    // 100 high cut scales by 0.5. After destroy the cut is null, and so is the result.
    if (std::isnan(height) || height < 2)
        throw platform::Error(u"h was set to NaN or is too small. Cant supply an image of undefined height!");
    if (!image) return nullptr;
    return BitmapTools::CreateScaledBitmap(*image, height / image->height());
}

platform::BitmapPtr UserDesc::getFilletedImage(double height) { return scaled(m_filleted, height); }

platform::BitmapPtr UserDesc::getRoundedImage(double height) { return scaled(m_rounded, height); }

}  // namespace pimora
