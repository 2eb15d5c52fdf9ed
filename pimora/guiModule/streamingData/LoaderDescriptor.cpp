/*
 * Loads one atlas sheet and paints it into the placeholders that asked for it. Updaters collect in
 * a list until the load completes; the handler then makes the sheet bitmap, lets the loader go,
 * redraws the waiting placeholders and tells the listeners. From then on a pushed updater is
 * served from the kept sheet. During the load the descriptor owns itself, and completion, failure
 * or destroy ends that ownership. A list in the process state lets loads still running be ended
 * with it.
 */
#include "pimora/guiModule/streamingData/LoaderDescriptor.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "pimora/guiModule/gui/bounds/LiquidUtils.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Number.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(LoaderDescriptor, u"guiModule.streamingData::LoaderDescriptor", nullptr)

std::shared_ptr<Logger> LoaderDescriptor::logger() { return LoggerFactory::fromClass(staticClassInfo()); }

LoaderDescriptor::LoaderDescriptor(Key, bool autoDispose)
    : m_autoDispose(autoDispose), m_dispatcher(std::make_unique<GuiEventDispatcher>()) {}

namespace {

// The descriptors alive in this process state; when it ends, each one still loading is
// destroyed, so none outlives it holding itself.
struct Descriptors {
    // Plain pointers that own nothing: load adds a descriptor and its destructor takes it out.
    std::vector<LoaderDescriptor*> all;
    void endOfSlot() {
        // Walks a copy, because destroying one descriptor can release it or others, and their
        // destructors erase from the list. The search comes before the inFlight call so that a
        // pointer already gone is not followed.
        const auto descriptors = all;
        for (LoaderDescriptor* d : descriptors)
            if (std::find(all.begin(), all.end(), d) != all.end() && d->inFlight()) d->destroy();
    }
};

}  // namespace

LoaderDescriptor::~LoaderDescriptor() {
    // A null result means that there is no list to leave.
    if (auto* descriptors = platform::ProcessState::find<Descriptors>()) std::erase(descriptors->all, this);
    stopListening();
}

std::shared_ptr<LoaderDescriptor> LoaderDescriptor::create(const platform::String& url, const BMDUpdaterPtr& updater,
                                                           bool autoDispose) {
    auto self = std::make_shared<LoaderDescriptor>(Key{}, autoDispose);
    self->pushUpdater(updater);
    if (url.empty()) throw platform::IllegalOperationError(u"cant parse null url!");
    self->m_url = url;
    self->m_loader = platform::make<platform::Loader>();
    platform::LoaderInfo& info = self->m_loader->contentLoaderInfo();
    info.addEventListener(platform::EventType::COMPLETE, platform::bind(self.get(), &LoaderDescriptor::onComplete));
    info.addEventListener(platform::IOErrorEvent::IO_ERROR, platform::bind(self.get(), &LoaderDescriptor::onIOError));
    info.addEventListener(platform::ProgressEvent::PROGRESS, platform::bind(self.get(), &LoaderDescriptor::onProgress));
    return self;
}

void LoaderDescriptor::load() {
    // A load under way is joined: the placeholders added meanwhile are redrawn by its completion.
    if (!m_loader || m_loader->loading()) return;
    // A deliberate ownership cycle, so the caller may drop its pointer while the load runs. The
    // completion and error handlers and destroy break it.
    m_inFlight = shared_from_this();
    auto& descriptors = platform::ProcessState::get<Descriptors>().all;
    // Listed at most once. The entry stays after the load has ended, and endOfSlot passes over it
    // by its inFlight test.
    if (std::find(descriptors.begin(), descriptors.end(), this) == descriptors.end()) descriptors.push_back(this);
    m_loader->load(platform::URLRequest(m_url));
}

void LoaderDescriptor::pushUpdater(const BMDUpdaterPtr& updater) {
    if (!updater) return;
    // Once the sheet is here no completion will come to serve a waiting updater, so it is drawn
    // and finished on the spot.
    if (m_bmp) {
        redraw(*updater, *m_bmp);
        updater->destroy();
        return;
    }
    m_updaters.push_back(updater);
}

void LoaderDescriptor::stopListening() {
    if (!m_loader) return;
    platform::LoaderInfo& info = m_loader->contentLoaderInfo();
    info.removeEventListener(platform::EventType::COMPLETE, platform::bind(this, &LoaderDescriptor::onComplete));
    info.removeEventListener(platform::IOErrorEvent::IO_ERROR, platform::bind(this, &LoaderDescriptor::onIOError));
    info.removeEventListener(platform::ProgressEvent::PROGRESS, platform::bind(this, &LoaderDescriptor::onProgress));
}

void LoaderDescriptor::dropLoader() {
    stopListening();
    m_loader.reset();
}

void LoaderDescriptor::onComplete(platform::Event& e) {
    // Takes over the self-reference, so inFlight is false from here on, yet the object lasts until
    // the handler returns even if a listener or destroy drops everything else.
    auto keep = std::move(m_inFlight);
    // The sheet is drawn from the content, or from the loader when there is none, so this has to
    // come before dropLoader.
    if (auto content = m_loader ? m_loader->content() : nullptr)
        m_bmp = BitmapTools::createBitmap(*content);
    else
        m_bmp = BitmapTools::createBitmap(*m_loader);
    dropLoader();
    // The last placeholder first, as they wait.
    std::vector<BMDUpdaterPtr> waiting;
    // The member list is emptied before any redraw. An updater pushed meanwhile finds m_bmp set
    // and is drawn at once, so the list being walked never changes and destroy does not meet these
    // updaters again.
    waiting.swap(m_updaters);
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        redraw(**it, *m_bmp);
        (*it)->destroy();
    }
    // Listeners hear of the completion after the waiting placeholders have been handled.
    if (m_dispatcher->hasEventListener(platform::EventType::COMPLETE)) m_dispatcher->dispatchEvent(e.clone());
    // Read after the dispatch, so a listener can still call setAutoDispose(false) to keep the
    // sheet.
    if (m_autoDispose) destroy();
}

void LoaderDescriptor::onIOError(platform::Event& e) {
    auto keep = std::move(m_inFlight);
    // Told before the loader is dropped and before destroy, which would remove these listeners.
    if (m_dispatcher->hasEventListener(platform::IOErrorEvent::IO_ERROR)) m_dispatcher->dispatchEvent(e.clone());
    dropLoader();
    logger()->debug(u"error while loading url bitmapatlas", u"LoaderDescriptor");
    if (m_autoDispose) destroy();
}

void LoaderDescriptor::onProgress(platform::Event& e) {
    if (m_dispatcher->hasEventListener(platform::ProgressEvent::PROGRESS)) m_dispatcher->dispatchEvent(e.clone());
}

void LoaderDescriptor::destroy() {
    dropLoader();
    for (auto& updater : m_updaters) updater->destroy();
    m_updaters.clear();
    m_dispatcher->destroy();
    m_bmp.reset();
    // Comes last because it may release the final reference to this object; no member may be
    // touched after it.
    m_inFlight.reset();
}

void LoaderDescriptor::redraw(const BMDUpdater& updater, platform::DisplayObject& sheet) {
    using platform::Number;
    // The placeholder may have been disposed of while the sheet was loading; there is then nothing
    // to draw into.
    if (!updater.bmd || updater.bmd->disposed()) return;
    const SubTextureDescriptor& r = updater.std;
    const double s = updater.scaling;
    platform::BitmapPtr cut = BitmapTools::CreateSubBitmap(sheet, platform::Rectangle(r.xx, r.yy, r.wdt, r.hgt));
    const platform::BitmapDataPtr& cutData = cut ? cut->bitmapData() : nullptr;
    if (!cutData) return;

    // The same fit as the placeholder was sized by, so that the two agree on the geometry.
    std::optional<double> g;
    if (updater.bounds) {
        // The fit is measured on the full frame, so margins trimmed off in the atlas still count.
        // A frame side of 0 falls back to the cut's own size.
        const double fitWidth = r.frameWidth != 0 ? r.frameWidth : cutData->width();
        const double fitHeight = r.frameHeight != 0 ? r.frameHeight : cutData->height();
        g = LiquidUtils::getScalingFactor(Number::toInt32(fitWidth), Number::toInt32(fitHeight),
                                          updater.bounds->width(), updater.bounds->height());
    }
    // The fitted scale applies as soon as one side of the bounds is a number. Otherwise the
    // updater's own scaling is used, and a scaling of 1 needs only a copy.
    platform::BitmapDataPtr scaled;
    if (updater.bounds && (!std::isnan(updater.bounds->width()) || !std::isnan(updater.bounds->height())))
        scaled = BitmapTools::CreateScaledBitmap(*cut, *g)->bitmapData();
    else if (s == 1)
        scaled = cutData->clone();
    else
        scaled = BitmapTools::CreateScaledBitmap(*cut, s)->bitmapData();
    if (!scaled) return;

    platform::BitmapDataPtr picture = scaled;
    // A trimmed picture is put back into its full frame. A 100 by 50 cut from a 120 by 60 frame,
    // with frameX -10, frameY -5 and scale 0.5, becomes 50 by 25 inside a 60 by 30 frame, placed
    // at (5, 3), since 2.5 rounds away from zero.
    if (r.trimmed()) {
        const double k = g ? *g : s;
        const double frameWidth = r.frameWidth == 0 ? scaled->width() : r.frameWidth * k;
        const double frameHeight = r.frameHeight == 0 ? scaled->height() : r.frameHeight * k;
        // The casts cut off fractions, so a frame width of 33.75 gives 33 pixels. The new bitmap
        // starts out transparent, which leaves the margins clear.
        picture = std::make_shared<platform::BitmapData>(static_cast<int>(frameWidth), static_cast<int>(frameHeight),
                                                         true, 0);
        picture->copyPixels(*scaled, platform::Rectangle(0, 0, frameWidth, frameHeight),
                            platform::Point(std::round(-r.frameX * k), std::round(-r.frameY * k)));
    }
    updater.bmd->draw(*picture);
}

}  // namespace pimora
