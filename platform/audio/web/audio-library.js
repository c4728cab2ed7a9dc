// SDL2's browser audio calls two of the toolchain's JavaScript helpers that the linker keeps only
// when asked: autoResumeAudioContext resumes the page's AudioContext on the first tap or key (a
// browser starts it suspended until the player touches the page), and dynCall calls back into
// the mixer. Naming them as the dependencies of this one function keeps them in the page.
mergeInto(LibraryManager.library, {
  limbrush_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  limbrush_audio_helpers: function() {},
});
