// SPDX-License-Identifier: GPL-3.0-or-later
// Input given while a command works. The core runs on the page's only thread: a click or a key
// given meanwhile waits in the browser's queue and arrives once the work is over, when the
// page could not tell it from one given afterwards and would run a second command on the
// result. Its time stamp still says when it was given, so the guard drops it then. Keys typed
// into a field that the command has already read (the password, a date) are kept, in order,
// until something else given during the work was dropped: after a dropped click or Tab, the
// keys that follow were meant for another place than the one that has the focus. What is typed
// into the message area is dropped: the command took its text and puts its result there.
// freeField(element) says whether element is such a field. Plain script, loaded by the page.

function SelvanorWorkGuard(freeField) {
  'use strict';
  var working = false;
  var workEnd = -Infinity; // performance.now() when the last work ended
  var somethingDropped = false;

  // A tap arrives as pointer and mouse events and a click with the touch's own time stamp;
  // the touch events themselves are left alone, since the browser makes listeners on the
  // window passive to them.
  var pointerEvents = ['pointerdown', 'pointerup', 'mousedown', 'mouseup', 'click', 'dblclick',
                       'auxclick', 'contextmenu', 'dragstart', 'drop'];
  var typingEvents = ['keydown', 'keypress', 'beforeinput', 'paste', 'cut'];

  function givenDuringWork(event) {
    return event.isTrusted && (working || event.timeStamp < workEnd);
  }

  function drop(event) {
    event.preventDefault();
    event.stopImmediatePropagation();
  }

  // Keys that do more than edit the field they are typed in.
  function leavesField(event) {
    return event.altKey || event.key === 'Tab' || event.key === 'Enter' || event.key === 'Escape';
  }

  function onPointer(event) {
    if (!givenDuringWork(event))
      return;
    somethingDropped = true;
    drop(event);
  }

  function onTyping(event) {
    if (!givenDuringWork(event))
      return;
    var keepsToField = !(event.type === 'keydown' && leavesField(event));
    if (!somethingDropped && freeField(event.target) && keepsToField)
      return;
    somethingDropped = true;
    drop(event);
  }

  // A key released, whatever pressed it, changes nothing worth keeping.
  function onKeyUp(event) {
    if (givenDuringWork(event) && (somethingDropped || !freeField(event.target)))
      drop(event);
  }

  // Listens ahead of every other handler of the page.
  function install(target) {
    pointerEvents.forEach(function (type) { target.addEventListener(type, onPointer, true); });
    typingEvents.forEach(function (type) { target.addEventListener(type, onTyping, true); });
    target.addEventListener('keyup', onKeyUp, true);
  }

  function begin() {
    working = true;
    somethingDropped = false;
  }

  function end() {
    working = false;
    workEnd = performance.now();
  }

  return {install: install, begin: begin, end: end};
}
