// The page's files as the game looks for them; the flags from the page's address.
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  ENV['HATCHLINE_CONTENT_DIR'] = '/content';
}]);
