#pragma once
// The download of an atlas sheet from a URL, and the placeholders waiting for it. When the
// sheet arrives each waiting placeholder's bitmap data is redrawn in place (the last added
// first), so every bitmap that already shows it shows the picture; placeholders pushed later
// are redrawn at once. The load's completion, error and progress reach listeners through
// `dispatcher`. A loader that disposes itself does so once its load has completed or failed;
// one that does not keeps the sheet for later placeholders.
//
// While its load runs the descriptor keeps itself alive, so an atlas may forget it meanwhile.
#include <memory>
#include <vector>

#include "pimora/guiModule/events/GuiEventDispatcher.hpp"
#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "pimora/guiModule/streamingData/descriptors/BMDUpdater.hpp"
#include "platform/core/HasClassInfo.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Loader.hpp"

namespace pimora {

class Logger;

class LoaderDescriptor : public IDestroyable, public platform::HasClassInfo,
                         public std::enable_shared_from_this<LoaderDescriptor> {
    struct Key {};

public:
    PLATFORM_CLASS_INFO

    // Takes the updater first; then refuses a null or empty URL with the illegal-operation
    // error "cant parse null url!".
    static std::shared_ptr<LoaderDescriptor> create(const platform::String& url, const BMDUpdaterPtr& updater,
                                                    bool autoDispose = true);
    explicit LoaderDescriptor(Key, bool autoDispose);
    ~LoaderDescriptor() override;

    // Asks the runtime loader to load the URL while it exists; a call while its load is under
    // way joins that load, and once the load has completed or failed nothing happens.
    void load();
    // A load under way holds the descriptor alive.
    bool inFlight() const { return static_cast<bool>(m_inFlight); }
    // None: nothing. After the sheet's arrival the placeholder is redrawn at once and the
    // updater dropped; before, it waits.
    void pushUpdater(const BMDUpdaterPtr& updater);

    GuiEventDispatcher& dispatcher() { return *m_dispatcher; }
    bool autoDispose() const { return m_autoDispose; }
    void setAutoDispose(bool value) { m_autoDispose = value; }
    const platform::String& url() const { return m_url; }
    const platform::BitmapPtr& sheet() const { return m_bmp; }
    bool loading() const { return m_loader && m_loader->loading(); }
    size_t waitingUpdaters() const { return m_updaters.size(); }

    // Stops listening, destroys the waiting updaters and the dispatcher's listeners, drops the
    // loader, the updaters and the sheet.
    void destroy() override;

    // The picture of one placeholder cut from the sheet, scaled and framed as the atlas builds
    // it, drawn into the placeholder's own bitmap data.
    static void redraw(const BMDUpdater& updater, platform::DisplayObject& sheet);

private:
    static std::shared_ptr<Logger> logger();
    void onComplete(platform::Event& e);
    void onIOError(platform::Event& e);
    void onProgress(platform::Event& e);
    void stopListening();
    void dropLoader();

    platform::LoaderPtr m_loader;
    platform::BitmapPtr m_bmp;
    bool m_autoDispose;
    platform::String m_url;
    std::vector<BMDUpdaterPtr> m_updaters;
    std::unique_ptr<GuiEventDispatcher> m_dispatcher;
    std::shared_ptr<LoaderDescriptor> m_inFlight;  // itself, while a load runs
};

using LoaderDescriptorPtr = std::shared_ptr<LoaderDescriptor>;

}  // namespace pimora
