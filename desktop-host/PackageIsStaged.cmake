# Read by cpack before it installs into a package's staging folder, which is not where the app will
# run: the install trains no class archive there (TrainInstalledClassArchive.cmake).
set(ENV{SOUNDBOARD_STAGED_INSTALL} 1)
