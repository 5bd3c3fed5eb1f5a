#pragma once

class RichTextBox;

// 滤掉重复 of a group-list box: the box gets the distinct groups (in the order each first
// appears, CR LF between them and none after the last) and the user a count of the lines
// before and after; a refused format or a failure leaves the box as it was and says why, in a
// message of the box's window.
void 滤掉重复号码组(RichTextBox &box);
