// The page's files as the game looks for them, and the platform it runs on: a touch screen is
// a phone (the game then reads touches as touches), anything else the desktop.
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  ENV['HATCHLINE_CONTENT_DIR'] = '/content';
  const coarse = typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches;
  const touch = (navigator.maxTouchPoints || 0) > 0 && coarse;
  const apple = /iPhone|iPad|iPod/.test(navigator.userAgent) ||
                (/Macintosh/.test(navigator.userAgent) && touch);
  ENV['HATCHLINE_PLATFORM'] = !touch ? 'desktop' : apple ? 'ios' : 'android';
}]);
